#include "platform/media/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Protect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shadow.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"
#include "platform/core/UiOrder.h"
#include "platform/media/NineSlice.h"

namespace Platform {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Camera* MainCamera(const Scene& scene) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    const SceneObject& root = scene.Root(i);
    if (!root.ActiveSelf() || root.IsDestroyed()) continue;
    if (Camera* camera = root.GetComponentInChildren<Camera>()) return camera;
  }
  return nullptr;
}

// The tint a button gives its image: disabled, pressed or normal.
Color ButtonTint(const SceneObject& object) {
  const Button* button = object.GetComponent<Button>();
  if (!button) return Color::White();
  if (!button->interactable) return button->disabledTint;
  return button->IsPressed() ? button->pressedTint : button->normalTint;
}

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
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), labels_(renderer, fonts_) {}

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

SDL_Texture* SceneRenderer::Coloured(const std::shared_ptr<Sprite>& sprite, SDL_Texture* texture, Color& color) {
  const std::uint32_t rgba = (std::uint32_t{Byte(color.r)} << 24) | (std::uint32_t{Byte(color.g)} << 16) |
                             (std::uint32_t{Byte(color.b)} << 8) | Byte(color.a);
  if (SDL_Texture* tinted = sprites_.Tinted(sprite, rgba)) {
    color = Color::White();
    return tinted;
  }
  return texture;
}

bool SceneRenderer::AcrossVisible(SDL_FRect box) const {
  const float left = clip_ ? static_cast<float>(clip_->x) : 0.0f;
  const float right = clip_ ? static_cast<float>(clip_->x + clip_->w) : static_cast<float>(width_);
  return box.x + box.w + 1 > left && box.x - 1 < right;  // a pixel of slack for rounding
}

void SceneRenderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect dest, Color color, bool flipX,
                                bool flipY) {
  if (color.a <= 0) return;
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
  if (flipX || flipY) {
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, source, &dest, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_RenderCopyF(renderer_, texture, source, &dest);
  }
}

void SceneRenderer::FillRect(SDL_FRect dest, Color color) {
  const Uint8 alpha = Byte(color.a);
  if (alpha == 0) return;
  // Opaque fills need no blending.
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), alpha);
  SDL_RenderFillRectF(renderer_, &dest);
}

void SceneRenderer::Draw(const Scene& scene) {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  Color background = Color::Black();
  if (const Camera* camera = MainCamera(scene)) background = camera->background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  DrawWorld(scene);
  for (SceneObject* canvas : UiOrder::Canvases(scene)) DrawUi(*canvas, UiOrder::Viewports(*canvas));

  SDL_RenderSetClipRect(renderer_, nullptr);
  labels_.EndFrame();
  sprites_.Sweep();
}

void SceneRenderer::DrawWorld(const Scene& scene) {
  const Camera* camera = MainCamera(scene);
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
    SDL_Texture* texture = sprites_.Get(d->sprite);
    if (!texture) continue;
    const SceneObject& o = d->Object();
    const Vec3 centre = camera->WorldToScreenPoint(o.WorldPosition(), width_, height_);
    const Vec3 scale = o.WorldScale();
    const Vec2 size = d->SizeAtScale1();
    const float w = size.x * std::fabs(scale.x) * ppu;
    const float h = size.y * std::fabs(scale.y) * ppu;
    SDL_FRect dest{centre.x - w / 2, static_cast<float>(height_) - centre.y - h / 2, w, h};
    Color color = d->color;
    texture = Coloured(d->sprite, texture, color);
    DrawTexture(texture, nullptr, dest, color, scale.x < 0, scale.y < 0);
  }
}

void SceneRenderer::DrawUi(const SceneObject& object, const Viewports& viewports) {
  Protect([&] { return "Drawing " + object.Path(); }, [&] { DrawObject(object); });
  if (object.ChildCount() == 0) return;
  const std::optional<SDL_Rect> saved = clip_;
  bool clipped = false;
  if (viewports.count(&object) && object.Rect()) {
    const SDL_FRect f = ToRenderer(object.Rect()->ScreenRect(), {0, 0});
    SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
               static_cast<int>(std::ceil(f.x + f.w) - std::floor(f.x)),
               static_cast<int>(std::ceil(f.y + f.h) - std::floor(f.y))};
    SDL_Rect inside = r;
    if (clip_ && !Intersect(*clip_, r, inside)) return;  // nothing of the content can show
    if (inside.w <= 0 || inside.h <= 0) return;
    clip_ = inside;
    clipped = true;
    SDL_RenderSetClipRect(renderer_, &*clip_);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    if (child.ActiveSelf() && !child.IsDestroyed()) DrawUi(child, viewports);
  }
  if (clipped) {
    clip_ = saved;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  }
}

void SceneRenderer::DrawObject(const SceneObject& object) {
  if (!object.Rect()) return;
  const Image* image = object.GetComponent<Image>();
  const TextLabel* label = object.GetComponent<TextLabel>();
  if ((!image || !image->enabled) && (!label || !label->enabled)) return;
  const std::vector<Shadow*> shadows = object.GetComponents<Shadow>();
  if (image && image->enabled) {
    const Color color = Multiply(image->color, ButtonTint(object));
    for (const Shadow* s : shadows)
      for (Vec2 offset : ShadowOffsets(*s))
        DrawImage(object, *image, {s->effectColor.r, s->effectColor.g, s->effectColor.b, s->effectColor.a * color.a},
                  offset);
    DrawImage(object, *image, color, {0, 0});
  }
  if (label && label->enabled) {
    const Color color = label->color;
    for (const Shadow* s : shadows)
      for (Vec2 offset : ShadowOffsets(*s))
        DrawLabel(object, *label, {s->effectColor.r, s->effectColor.g, s->effectColor.b, s->effectColor.a * color.a},
                  offset);
    DrawLabel(object, *label, color, {0, 0});
  }
}

void SceneRenderer::DrawImage(const SceneObject& object, const Image& image, Color color, Vec2 offset) {
  if (color.a <= 0) return;
  const Vec3 scale = object.WorldScale();
  const Vec2 offsetPixels{offset.x * scale.x, offset.y * scale.y};
  SDL_FRect dest = ToRenderer(object.Rect()->ScreenRect(), offsetPixels);
  SDL_Texture* texture = image.sprite ? sprites_.Get(image.sprite) : nullptr;
  if (!texture) {
    if (image.sprite) return;  // a sprite that cannot be drawn shows nothing, not a block
    FillRect(dest, color);
    return;
  }
  const Sprite& sprite = *image.sprite;
  const Color plain = color;  // uniform parts are filled in it
  texture = Coloured(image.sprite, texture, color);
  if (image.type == Image::Type::Sliced && !sprite.Border().IsZero()) {
    const auto patches = NineSlice::Layout(sprite.Width(), sprite.Height(), sprite.Border(),
                                           {dest.x, dest.y, dest.w, dest.h}, std::fabs(scale.x));
    for (const auto& p : patches) {
      const SDL_FRect patchDest{p.dest.x, p.dest.y, p.dest.w, p.dest.h};
      // Stretching one colour is filling: much cheaper for the software renderer.
      if (auto uniform = sprites_.UniformColor(image.sprite, p.source.x, p.source.y, p.source.w, p.source.h)) {
        const Color pixel{static_cast<float>(*uniform >> 24) / 255, static_cast<float>((*uniform >> 16) & 0xFF) / 255,
                          static_cast<float>((*uniform >> 8) & 0xFF) / 255, static_cast<float>(*uniform & 0xFF) / 255};
        FillRect(patchDest, Multiply(pixel, plain));
        continue;
      }
      SDL_Rect source{p.source.x, p.source.y, p.source.w, p.source.h};
      DrawTexture(texture, &source, patchDest, color);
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
  DrawTexture(texture, nullptr, dest, color);
}

void SceneRenderer::DrawLabel(const SceneObject& object, const TextLabel& label, Color color, Vec2 offset) {
  if (color.a <= 0 || label.Text().empty()) return;
  const Vec3 scale = object.WorldScale();
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * std::fabs(scale.y)));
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
  const int wrapWidth = label.Wrap() ? std::max(1, static_cast<int>(std::floor(box.w))) : 0;
  const LabelTextures::Texture text = labels_.Prepare(label, pixelSize, wrapWidth, align);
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
  const SDL_FRect dest{std::round(x), std::round(y), w, h};
  const std::uint32_t rgba = (std::uint32_t{Byte(color.r)} << 24) | (std::uint32_t{Byte(color.g)} << 16) |
                             (std::uint32_t{Byte(color.b)} << 8) | Byte(color.a);
  if (SDL_Texture* tinted = labels_.Tinted(label, rgba)) {
    DrawTexture(tinted, nullptr, dest, Color::White());
  } else if (SDL_Texture* white = labels_.White(label)) {
    DrawTexture(white, nullptr, dest, color);
  }
}

}  // namespace Platform
