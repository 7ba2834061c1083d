#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include <SDL_rect.h>

#include "platform/core/Math.h"
#include "platform/media/DrawCommand.h"
#include "platform/media/FontCache.h"
#include "platform/media/LabelTextures.h"
#include "platform/media/SpriteTextures.h"

struct SDL_Renderer;
struct SDL_Texture;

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
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Whether anything was drawn: false when the frame is the same as the last one drawn.
  bool Draw(const Scene& scene);
  // The target lost its pixels (window exposed, resized, device reset, drawn over by someone
  // else): the next frame is drawn whole.
  void Invalidate() { invalid_ = true; }

  const LabelTextures& Labels() const { return labels_; }
  const SpriteTextures& Sprites() const { return sprites_; }

 private:
  using Viewports = std::unordered_set<const SceneObject*>;
  // The frame's steps into frame_.
  void Record(const Scene& scene);
  // Around the control the keyboard focus is on, over everything, while it shows.
  void DrawFocusRing();
  void DrawWorld(const Scene& scene);
  void DrawUi(const SceneObject& object, const Viewports& viewports);
  void DrawObject(const SceneObject& object);
  void DrawImage(const SceneObject& object, const Image& image, Color color, Vec2 offset);
  void DrawLabel(const SceneObject& object, const TextLabel& label, Color color, Vec2 offset);
  void FillRect(SDL_FRect dest, Color color);
  // The window surface a software renderer draws into, for blended fills and copies done faster by
  // hand (BlendFill, BlendCopy), with what the renderer has queued drawn first; nullptr for other
  // renderers and targets, which draw through SDL.
  SDL_Surface* SoftwareTarget();
  // A step's texture copied into the software renderer's window by hand, where it is one of the
  // RGBA pictures scaled on the workers and drawn unmodulated; false where SDL must draw it.
  bool CopyByHand(const DrawCommand& step, const SDL_Rect& clip);
  // A part of a sprite stretched over `dest`: a fill when it is one colour, else its copy at that size.
  void CopySprite(const std::shared_ptr<Sprite>& sprite, SDL_Rect part, SDL_FRect dest, Color color, bool flipX = false,
                  bool flipY = false);
  void CopyTexture(SDL_Texture* texture, SDL_Rect dest, Color color, bool opaque);
  // Draws the recorded frame inside `area`.
  void Replay(SDL_Rect area, SDL_Color background);
  // Whether a renderer rectangle reaches, from side to side, into what can show: the clip or the screen.
  bool AcrossVisible(SDL_FRect box) const;
  // A y-up rectangle in pixels as a y-down renderer rectangle, moved by a y-up offset.
  SDL_FRect ToRenderer(Rect rect, Vec2 offset) const;

  SDL_Renderer* renderer_;
  FontCache fonts_;
  SpriteTextures sprites_;
  LabelTextures labels_;
  int width_ = 0;
  int height_ = 0;
  std::optional<SDL_Rect> clip_;
  // The alpha that the non-interactable buttons around the object being drawn give it.
  float fade_ = 1;
  // Whether the target keeps its pixels from one frame to the next (the software renderer's
  // surface does; a GPU's back buffer does not, and is drawn whole).
  bool keepsPixels_ = false;
  bool invalid_ = true;
  std::vector<DrawCommand> frame_;  // being recorded
  std::vector<DrawCommand> shown_;  // the last one drawn
  SDL_Color background_{};
  SDL_Rect screen_{};
};

}  // namespace Platform
