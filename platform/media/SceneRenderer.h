#pragma once

#include <chrono>
#include <optional>
#include <unordered_set>
#include <vector>

#include <SDL_rect.h>

#include "platform/core/Math.h"
#include "platform/media/DrawCommand.h"
#include "platform/media/FontCache.h"
#include "platform/media/LabelTextures.h"
#include "platform/media/SoftwareCompositor.h"
#include "platform/media/SpriteTextures.h"

namespace Platform {

class Scene;
class SceneObject;
class Image;
class TextLabel;

// Draws a scene: cleared to the main camera's background, world sprite displays through the main
// camera by ascending sorting order (tree order among equals), then the canvases over the world
// (UiOrder), each object's shadows under its image and text. Inactive objects and disabled
// displays are skipped. A non-interactable button's disabled alpha fades all it holds, icons and
// texts as well as its image. The frame is left in the renderer's target, not presented.
//
// Each frame is first recorded as plain copies and fills of textures cached at the size they are
// shown, and compared with the last one: when nothing differs nothing is drawn (the last frame
// stays in the target), and the software renderer, whose target keeps its pixels, redraws only
// the rectangles that changed. A step that covers a rectangle with opaque pixels hides what lies
// under it, which is then not drawn.
//
// Recording gives the frame's plan: its steps, and what they lack (pictures to decode and scale,
// texts to render), which is made before the frame is recorded again. With a budget, making it
// stops once the frame has spent that much, nothing is drawn, and the next frame goes on: a screen
// that opens with many pictures keeps the page answering. Finished, the frame is the same.
class SceneRenderer {
 public:
  using Budget = std::optional<std::chrono::steady_clock::duration>;
  // A frame's steps, and what must be made before they are all there.
  struct Plan {
    std::vector<DrawCommand> steps;
    SpriteTextures::Needs pictures;
    LabelTextures::Needs texts;
    bool lists = false;  // what is not made yet is listed, else made as it is met
    bool Ready() const { return pictures.Empty() && texts.Empty(); }
  };

  explicit SceneRenderer(SDL_Renderer* renderer);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Whether anything was drawn: false when the frame is the same as the last one drawn, or is not
  // made yet within the budget.
  bool Draw(const Scene& scene);
  // The time a frame may spend making what it lacks; none (the default): all of it, in the frame
  // that needs it.
  void SetBudget(Budget budget) { budget_ = budget; }
  // Whether the last Draw ran out of budget before the frame was made.
  bool Preparing() const { return preparing_; }
  // The target lost its pixels (window exposed, resized, device reset, drawn over by someone
  // else): the next frame is drawn whole.
  void Invalidate() { invalid_ = true; }

  const LabelTextures& Labels() const { return labels_; }
  const SpriteTextures& Sprites() const { return sprites_; }

 private:
  using Viewports = std::unordered_set<const SceneObject*>;
  // The frame's plan, listing what is not made yet or making it as it is met.
  Plan Record(const Scene& scene, bool list);
  // Makes what the plan lists, until the deadline if there is one.
  void Prepare(Plan& plan, const Deadline& deadline);
  // Around the control the keyboard focus is on, over everything, while it shows.
  void DrawFocusRing(Plan& plan);
  void DrawWorld(Plan& plan, const Scene& scene);
  void DrawUi(Plan& plan, const SceneObject& object, const Viewports& viewports);
  void DrawObject(Plan& plan, const SceneObject& object);
  void DrawImage(Plan& plan, const SceneObject& object, const Image& image, Color color, Vec2 offset);
  void DrawLabel(Plan& plan, const SceneObject& object, const TextLabel& label, Color color, Vec2 offset);
  void FillRect(Plan& plan, SDL_FRect dest, Color color);
  // A part of a sprite stretched over `dest`: a fill when it is one colour, else its copy at that size.
  void CopySprite(Plan& plan, const std::shared_ptr<Sprite>& sprite, SDL_Rect part, SDL_FRect dest, Color color,
                  bool flipX = false, bool flipY = false);
  void CopyTexture(Plan& plan, SDL_Texture* texture, SDL_Rect dest, Color color, bool opaque);
  // Draws the frame's steps inside `area`.
  void Replay(const std::vector<DrawCommand>& steps, SDL_Rect area, SDL_Color background);
  // Whether a renderer rectangle reaches, from side to side, into what can show: the clip or the screen.
  bool AcrossVisible(SDL_FRect box) const;
  // A y-up rectangle in pixels as a y-down renderer rectangle, moved by a y-up offset.
  SDL_FRect ToRenderer(Rect rect, Vec2 offset) const;

  SDL_Renderer* renderer_;
  SoftwareCompositor software_;
  FontCache fonts_;
  SpriteTextures sprites_;
  LabelTextures labels_;
  int width_ = 0;
  int height_ = 0;
  std::optional<SDL_Rect> clip_;
  // The alpha that the non-interactable buttons around the object being drawn give it.
  float fade_ = 1;
  bool invalid_ = true;
  Budget budget_;
  bool preparing_ = false;
  // The last frame drawn, to tell what changed: its steps' textures may be gone since, so they
  // are compared by serial, and never drawn.
  std::vector<DrawCommand> shown_;
  SDL_Color background_{};
  SDL_Rect screen_{};
};

}  // namespace Platform
