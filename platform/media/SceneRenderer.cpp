#include "platform/media/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Image.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Outline.h"
#include "platform/core/ParallelFor.h"
#include "platform/core/Protect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shadow.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"
#include "platform/core/UiOrder.h"
#include "platform/media/DirtyRegion.h"
#include "platform/media/NineSlice.h"
#include "platform/media/Occlusion.h"

namespace Platform {

namespace {
// Rounds to the nearest step, so 0.5 gives 128; values outside 0 to 1 are clamped first, since
// they would not fit a byte.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The tint a button gives its image: disabled, pressed or normal.
Color ButtonTint(const SceneObject& object) {
  const Button* button = object.GetComponent<Button>();
  if (!button) return Color::White();
  if (!button->interactable) return button->disabledTint;
  return button->IsPressed() ? button->pressedTint : button->normalTint;
}

// The alpha a button gives what it holds besides its image (its text, its icons): its disabled
// alpha while it cannot be pressed, so the whole button looks disabled.
float ButtonFade(const SceneObject& object) {
  const Button* button = object.GetComponent<Button>();
  return button && !button->interactable ? button->disabledTint.a : 1.0f;
}

// An Outline is drawn as four copies, one towards each diagonal: a distance of {1, -1} gives the
// offsets (1, -1), (1, 1), (-1, -1) and (-1, 1). Any other Shadow is one copy.
std::vector<Vec2> ShadowOffsets(const Shadow& shadow) {
  const Vec2 d = shadow.effectDistance;
  if (dynamic_cast<const Outline*>(&shadow)) return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  return {d};
}

bool IsLeft(TextAlignment a) {
  return a == TextAlignment::UpperLeft || a == TextAlignment::MiddleLeft || a == TextAlignment::LowerLeft;
}
bool IsRight(TextAlignment a) {
  return a == TextAlignment::UpperRight || a == TextAlignment::MiddleRight || a == TextAlignment::LowerRight;
}
bool IsUpper(TextAlignment a) {
  return a == TextAlignment::UpperLeft || a == TextAlignment::UpperCenter || a == TextAlignment::UpperRight;
}
bool IsLower(TextAlignment a) {
  return a == TextAlignment::LowerLeft || a == TextAlignment::LowerCenter || a == TextAlignment::LowerRight;
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Red sits in the highest byte and alpha in the lowest, so opaque red is 0xFF0000FF. Unpack reads
// the same order; the two have to change together.
std::uint32_t Rgba(Color c) {
  return (std::uint32_t{Byte(c.r)} << 24) | (std::uint32_t{Byte(c.g)} << 16) | (std::uint32_t{Byte(c.b)} << 8) |
         Byte(c.a);
}

Color Unpack(std::uint32_t rgba) {
  return {static_cast<float>(rgba >> 24) / 255, static_cast<float>((rgba >> 16) & 0xFF) / 255,
          static_cast<float>((rgba >> 8) & 0xFF) / 255, static_cast<float>(rgba & 0xFF) / 255};
}

// A coordinate in whole pixels, held to where SDL's own sums of corners and sizes stay in range:
// far past any screen, so nothing that shows is moved.
constexpr float kFarPixels = 1 << 24;
int Pixel(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kFarPixels, kFarPixels)); }

// Where the software renderer puts a rectangle: its corner and size cut to whole pixels.
SDL_Rect Truncated(SDL_FRect f) { return {Pixel(f.x), Pixel(f.y), Pixel(f.w), Pixel(f.h)}; }

// The texture's number, given the first time it is seen: a texture made later at the same address
// gets another, so a recorded step never matches one that showed other pixels.
std::uint64_t Serial(SDL_Texture* texture) {
  static std::uintptr_t last = 0;
  void* data = SDL_GetTextureUserData(texture);
  if (!data) {
    // The number itself is stored in the user data pointer, and counting starts at 1 because null
    // means not numbered yet. These textures' user data must therefore not be used for anything
    // else.
    data = reinterpret_cast<void*>(++last);
    SDL_SetTextureUserData(texture, data);
  }
  return reinterpret_cast<std::uintptr_t>(data);
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), software_(renderer), sprites_(renderer), labels_(renderer, fonts_) {}

// Scene rectangles have y growing upwards, the renderer downwards. With a height_ of 600, a rect
// at y 100 and 50 high has its top at 150 and lands at y 450. A negative size, from a mirrored
// object, is turned round: x 100 with width -30 becomes x 70 with width 30.
SDL_FRect SceneRenderer::ToRenderer(Rect rect, Vec2 offset) const {
  float x = rect.x + offset.x;
  float w = rect.width;
  float yTop = rect.y + rect.height + offset.y;
  float h = rect.height;
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    yTop -= h;
    h = -h;
  }
  return {x, static_cast<float>(height_) - yTop, w, h};
}

// Compares the sides alone: a wrapped text can be taller than its box, so a box above or below the
// view may still have text that shows.
bool SceneRenderer::AcrossVisible(SDL_FRect box) const {
  const float left = clip_ ? static_cast<float>(clip_->x) : 0.0f;
  const float right = clip_ ? static_cast<float>(clip_->x + clip_->w) : static_cast<float>(width_);
  return box.x + box.w + 1 > left && box.x - 1 < right;  // a pixel of slack for rounding
}

void SceneRenderer::CopyTexture(Plan& plan, SDL_Texture* texture, SDL_Rect dest, Color color, bool opaque) {
  const Uint8 alpha = Byte(color.a);
  if (alpha == 0 || dest.w <= 0 || dest.h <= 0) return;
  DrawCommand c;
  c.texture = texture;
  c.serial = Serial(texture);
  c.dest = dest;
  c.r = Byte(color.r);
  c.g = Byte(color.g);
  c.b = Byte(color.b);
  c.a = alpha;
  c.blend = !(opaque && alpha == 255);
  c.clip = clip_;
  plan.steps.push_back(c);
}

void SceneRenderer::CopySprite(Plan& plan, const std::shared_ptr<Sprite>& sprite, SDL_Rect part, SDL_FRect dest,
                               Color color, bool flipX, bool flipY) {
  const SDL_Rect d = Truncated(dest);
  if (Byte(color.a) == 0 || d.w <= 0 || d.h <= 0) return;
  // A picture is made at the size it is shown: one many screens wide (a scene's wild numbers) would
  // take the memory of many screens for pixels that cannot show.
  const int largest = 2 * std::max({width_, height_, 1024});
  if (d.w > largest || d.h > largest) return;
  // Stretching one colour is filling: no copy to make, much cheaper to draw.
  SpriteTextures::Needs* needs = plan.lists ? &plan.pictures : nullptr;
  if (auto uniform = sprites_.UniformColor(sprite, {part.x, part.y, part.w, part.h}, needs)) {
    FillRect(plan, dest, Multiply(Unpack(*uniform), color));
    return;
  }
  const SpriteTextures::Sized sized =
      sprites_.Get(sprite, {part.x, part.y, part.w, part.h}, d.w, d.h, Rgba(color), flipX, flipY, needs);
  if (!sized.texture) return;
  CopyTexture(plan, sized.texture, d, sized.tinted ? Color::White() : color, sized.opaque);
}

void SceneRenderer::FillRect(Plan& plan, SDL_FRect dest, Color color) {
  const Uint8 alpha = Byte(color.a);
  if (alpha == 0) return;
  DrawCommand c;
  // As the software renderer fills: whole pixels, at least one.
  c.dest = {Pixel(dest.x), Pixel(dest.y), std::max(Pixel(dest.w), 1), std::max(Pixel(dest.h), 1)};
  c.r = Byte(color.r);
  c.g = Byte(color.g);
  c.b = Byte(color.b);
  c.a = alpha;
  c.blend = alpha != 255;  // opaque fills need no blending
  c.clip = clip_;
  plan.steps.push_back(c);
}

SceneRenderer::Plan SceneRenderer::Record(const Scene& scene, bool list) {
  Plan plan;
  plan.lists = list;
  plan.steps.reserve(shown_.size());
  clip_.reset();
  fade_ = 1;
  DrawWorld(plan, scene);
  for (SceneObject* canvas : UiOrder::Canvases(scene)) DrawUi(plan, *canvas, UiOrder::Viewports(*canvas));
  DrawFocusRing(plan);
  return plan;
}

void SceneRenderer::DrawFocusRing(Plan& plan) {
  static constexpr Color kFocusBlue{0.1f, 0.45f, 1.0f, 1};
  const KeyboardFocus* focus = Runtime::Exists() ? KeyboardFocus::Of(Runtime::Current()) : nullptr;
  const std::optional<Rect> ring = focus ? focus->Ring() : std::nullopt;
  if (!ring) return;
  clip_.reset();
  const SDL_FRect box = ToRenderer(*ring, {0, 0});
  // A bright blue band with a dark edge on each side reads on pale panels and dark pictures alike.
  const float t = std::max(3.0f, std::round(static_cast<float>(height_) / 240));
  auto frame = [&](float out, float width, Color color) {
    const SDL_FRect o{box.x - out, box.y - out, box.w + 2 * out, box.h + 2 * out};
    FillRect(plan, {o.x, o.y, o.w, width}, color);
    FillRect(plan, {o.x, o.y + o.h - width, o.w, width}, color);
    FillRect(plan, {o.x, o.y + width, width, o.h - 2 * width}, color);
    FillRect(plan, {o.x + o.w - width, o.y + width, width, o.h - 2 * width}, color);
  };
  const Color dark{0.05f, 0.07f, 0.12f, 1};
  frame(2 * t, t / 2, dark);
  frame(1.5f * t, t, kFocusBlue);
  frame(0.5f * t, t / 2, dark);
}

void SceneRenderer::Prepare(Plan& plan, const Deadline& deadline) {
  if (deadline) {
    // No workers to share it with: the texts, then the pictures, while time is left.
    const bool texts = !plan.texts.Empty();
    labels_.Render(plan.texts, deadline);
    labels_.ReportRendered();
    if (!texts || !Passed(deadline)) sprites_.Prepare(plan.pictures, deadline);
    return;
  }
  // Made together, in parallel: the texts on one worker, the pictures on the others.
  const bool texts = !plan.texts.Empty();
  std::future<void> rendering;
  if (texts) rendering = RunAhead([&] { labels_.Render(plan.texts); });
  sprites_.Prepare(plan.pictures);
  if (texts) {
    rendering.get();
    labels_.ReportRendered();
  }
}

bool SceneRenderer::Draw(const Scene& scene) {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  Color background = Color::Black();
  if (const Camera* camera = Camera::Main(scene)) background = camera->background;
  const SDL_Color clear{Byte(background.r), Byte(background.g), Byte(background.b), 255};

  // What the frame shows for the first time is listed, made, and the frame recorded again: without
  // a deadline, as it is met, whatever is still missing.
  Plan plan = Record(scene, true);
  if (!plan.Ready()) {
    const Deadline deadline = budget_ ? Deadline(std::chrono::steady_clock::now() + *budget_) : Deadline();
    do {
      Prepare(plan, deadline);
      plan = Record(scene, deadline.has_value());
    } while (!plan.Ready() && !Passed(deadline));
  }
  labels_.EndFrame();
  sprites_.EndFrame();
  preparing_ = !plan.Ready();
  if (preparing_) return false;  // the target keeps what it showed

  const SDL_Rect screen{0, 0, width_, height_};
  const bool whole = invalid_ || !SameColor(clear, background_) || screen.w != screen_.w || screen.h != screen_.h;
  DirtyRegion dirty = DirtyRegion::Between(shown_, plan.steps, screen);
  if (whole || (!dirty.Empty() && !software_.KeepsPixels())) dirty.AddAll();
  invalid_ = false;
  background_ = clear;
  screen_ = screen;
  if (!dirty.Empty()) {
    for (const SDL_Rect& area : dirty.Rects()) Replay(plan.steps, area, clear);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // Kept to compare with, not to draw: the caches may free its textures.
  for (DrawCommand& step : plan.steps) step.texture = nullptr;
  shown_ = std::move(plan.steps);
  return !dirty.Empty();
}

void SceneRenderer::Replay(const std::vector<DrawCommand>& steps, SDL_Rect area, SDL_Color background) {
  // Nothing under the last step that covers the whole area with opaque pixels can show.
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = steps.size(); i-- > 0 && !covered;) {
    covered = !steps[i].blend && Contains(steps[i].Bounds(), area);
    if (covered) first = i;
  }
  SDL_RenderSetClipRect(renderer_, &area);
  if (!covered) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &area);
  }
  for (std::size_t i = first; i < steps.size(); ++i) {
    const DrawCommand& c = steps[i];
    SDL_Rect clip{};
    const SDL_Rect bounds = c.Bounds();
    if (!Intersect(bounds, area, clip)) continue;
    // A later opaque step overwrites what it covers: the edge strips of this one it covers are
    // left out (shadows under a card, a bar's fill under its picture), the same pixels for less.
    for (std::size_t j = i + 1; j < steps.size() && clip.w > 0 && clip.h > 0; ++j)
      if (!steps[j].blend) TrimCovered(clip, steps[j].Bounds());
    if (clip.w <= 0 || clip.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &clip);
    const SDL_BlendMode mode = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (software_.Draw(c, clip, width_, height_)) continue;
    if (c.texture) {
      SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(c.texture, c.a);
      SDL_SetTextureBlendMode(c.texture, mode);
      SDL_RenderCopy(renderer_, c.texture, nullptr, &c.dest);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, mode);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer_, &c.dest);
    }
  }
}

void SceneRenderer::DrawWorld(Plan& plan, const Scene& scene) {
  const Camera* camera = Camera::Main(scene);
  if (!camera || camera->orthographicSize <= 0) return;
  std::vector<const SpriteDisplay*> displays;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    const SceneObject& root = scene.Root(i);
    if (!root.ActiveSelf() || root.IsDestroyed()) continue;
    root.Walk(false, [&](const SceneObject& o) {
      for (const SpriteDisplay* d : o.GetComponents<SpriteDisplay>())
        if (d->enabled && d->sprite) displays.push_back(d);
      return true;
    });
  }
  std::stable_sort(displays.begin(), displays.end(),
                   [](const SpriteDisplay* a, const SpriteDisplay* b) { return a->sortingOrder < b->sortingOrder; });
  const float ppu = camera->PixelsPerUnit(height_);
  for (const SpriteDisplay* d : displays) {
    const SceneObject& o = d->Object();
    const Vec3 centre = camera->WorldToScreenPoint(o.WorldPosition(), width_, height_);
    const Vec3 scale = o.WorldScale();
    const Vec2 size = d->SizeAtScale1();
    const float w = size.x * std::fabs(scale.x) * ppu;
    const float h = size.y * std::fabs(scale.y) * ppu;
    SDL_FRect dest{centre.x - w / 2, static_cast<float>(height_) - centre.y - h / 2, w, h};
    CopySprite(plan, d->sprite, {0, 0, d->sprite->Width(), d->sprite->Height()}, dest, d->color, scale.x < 0,
               scale.y < 0);
  }
}

void SceneRenderer::DrawUi(Plan& plan, const SceneObject& object, const Viewports& viewports) {
  Protect([&] { return "Drawing " + object.Path(); }, [&] { DrawObject(plan, object); });
  if (object.ChildCount() == 0) return;
  const std::optional<SDL_Rect> saved = clip_;
  bool clipped = false;
  if (viewports.count(&object) && object.Rect()) {
    const SDL_FRect f = ToRenderer(object.Rect()->ScreenRect(), {0, 0});
    SDL_Rect r{Pixel(std::floor(f.x)), Pixel(std::floor(f.y)), Pixel(std::ceil(f.x + f.w) - std::floor(f.x)),
               Pixel(std::ceil(f.y + f.h) - std::floor(f.y))};
    SDL_Rect inside = r;
    if (clip_ && !Intersect(*clip_, r, inside)) return;  // nothing of the content can show
    if (inside.w <= 0 || inside.h <= 0) return;
    clip_ = inside;
    clipped = true;
  }
  const float outerFade = fade_;
  fade_ *= ButtonFade(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    if (child.ActiveSelf() && !child.IsDestroyed()) DrawUi(plan, child, viewports);
  }
  fade_ = outerFade;
  if (clipped) clip_ = saved;
}

void SceneRenderer::DrawObject(Plan& plan, const SceneObject& object) {
  if (!object.Rect()) return;
  const Image* image = object.GetComponent<Image>();
  const TextLabel* label = object.GetComponent<TextLabel>();
  if ((!image || !image->enabled) && (!label || !label->enabled)) return;
  const std::vector<Shadow*> shadows = object.GetComponents<Shadow>();
  if (image && image->enabled) {
    Color color = Multiply(image->color, ButtonTint(object));
    color.a *= fade_;
    for (const Shadow* s : shadows)
      for (Vec2 offset : ShadowOffsets(*s))
        DrawImage(plan, object, *image,
                  {s->effectColor.r, s->effectColor.g, s->effectColor.b, s->effectColor.a * color.a}, offset);
    DrawImage(plan, object, *image, color, {0, 0});
  }
  if (label && label->enabled) {
    Color color = label->color;
    color.a *= fade_ * ButtonFade(object);
    for (const Shadow* s : shadows)
      for (Vec2 offset : ShadowOffsets(*s))
        DrawLabel(plan, object, *label,
                  {s->effectColor.r, s->effectColor.g, s->effectColor.b, s->effectColor.a * color.a}, offset);
    DrawLabel(plan, object, *label, color, {0, 0});
  }
}

void SceneRenderer::DrawImage(Plan& plan, const SceneObject& object, const Image& image, Color color, Vec2 offset) {
  if (color.a <= 0) return;
  const Vec3 scale = object.WorldScale();
  const Vec2 offsetPixels{offset.x * scale.x, offset.y * scale.y};
  SDL_FRect dest = ToRenderer(object.Rect()->ScreenRect(), offsetPixels);
  if (!image.sprite) {
    FillRect(plan, dest, color);
    return;
  }
  // A sprite that cannot be drawn shows nothing, not a block.
  const Sprite& sprite = *image.sprite;
  if (image.type == Image::Type::Sliced && !sprite.Border().IsZero()) {
    const auto patches = NineSlice::Layout(sprite.Width(), sprite.Height(), sprite.Border(),
                                           {dest.x, dest.y, dest.w, dest.h}, std::fabs(scale.x));
    for (const auto& p : patches) {
      const SDL_FRect patchDest{p.dest.x, p.dest.y, p.dest.w, p.dest.h};
      CopySprite(plan, image.sprite, {p.source.x, p.source.y, p.source.w, p.source.h}, patchDest, color);
    }
    return;
  }
  if (image.preserveAspect && sprite.Width() > 0 && sprite.Height() > 0 && dest.w > 0 && dest.h > 0) {
    const float aspect = static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height());
    if (dest.w / dest.h > aspect) {
      const float w = dest.h * aspect;
      dest.x += (dest.w - w) / 2;
      dest.w = w;
    } else {
      const float h = dest.w / aspect;
      dest.y += (dest.h - h) / 2;
      dest.h = h;
    }
  }
  CopySprite(plan, image.sprite, {0, 0, sprite.Width(), sprite.Height()}, dest, color);
}

void SceneRenderer::DrawLabel(Plan& plan, const SceneObject& object, const TextLabel& label, Color color, Vec2 offset) {
  if (color.a <= 0 || label.Text().empty()) return;
  const Vec3 scale = object.WorldScale();
  // Held to a quarter of the screen's height (the game's largest is a fifteenth): a line at a wild
  // size would be rendered many screens wide.
  const int pixelSize = Pixel(std::round(std::min(static_cast<float>(label.FontSize()) * std::fabs(scale.y),
                                                  static_cast<float>(std::max(height_ / 4, 16)))));
  if (pixelSize <= 0) return;
  const SDL_FRect box = ToRenderer(object.Rect()->ScreenRect(), {offset.x * scale.x, offset.y * scale.y});
  const TextAlignment a = label.Alignment();
  const LabelTextures::LineAlign align = IsLeft(a)    ? LabelTextures::LineAlign::Left
                                         : IsRight(a) ? LabelTextures::LineAlign::Right
                                                      : LabelTextures::LineAlign::Center;
  if (label.Wrap() && !AcrossVisible(box)) {
    // A wrapped text lies between its box's sides: a box wholly left or right of what shows (a card
    // scrolled out of its view) needs no text rendered. What was rendered stays for its return.
    labels_.Keep(label);
    return;
  }
  const int wrapWidth = label.Wrap() ? std::max(1, Pixel(std::floor(box.w))) : 0;
  const LabelTextures::Texture text =
      labels_.Prepare(label, pixelSize, wrapWidth, align, plan.lists ? &plan.texts : nullptr);
  if (text.width <= 0 || text.height <= 0) return;
  const float w = static_cast<float>(text.width);
  const float h = static_cast<float>(text.height);
  float x = box.x + (box.w - w) / 2;
  if (IsLeft(a)) x = box.x;
  if (IsRight(a)) x = box.x + box.w - w;
  float y = box.y + (box.h - h) / 2;
  if (IsUpper(a)) y = box.y;
  if (IsLower(a)) y = box.y + box.h - h;
  // Whole pixels keep the glyphs crisp.
  const SDL_Rect dest{Pixel(std::round(x)), Pixel(std::round(y)), text.width, text.height};
  if (SDL_Texture* tinted = labels_.Tinted(label, Rgba(color))) {
    CopyTexture(plan, tinted, dest, Color::White(), false);
  } else if (SDL_Texture* white = labels_.White(label)) {
    CopyTexture(plan, white, dest, color, false);
  }
}

}  // namespace Platform
