#pragma once

#include <optional>
#include <unordered_set>

#include <SDL_rect.h>

#include "platform/core/Math.h"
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
// displays are skipped. The frame is left in the renderer's target, not presented.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(const Scene& scene);

  const LabelTextures& Labels() const { return labels_; }
  const SpriteTextures& Sprites() const { return sprites_; }

 private:
  using Viewports = std::unordered_set<const SceneObject*>;
  void DrawWorld(const Scene& scene);
  void DrawUi(const SceneObject& object, const Viewports& viewports);
  void DrawObject(const SceneObject& object);
  void DrawImage(const SceneObject& object, const Image& image, Color color, Vec2 offset);
  void DrawLabel(const SceneObject& object, const TextLabel& label, Color color, Vec2 offset);
  void FillRect(SDL_FRect dest, Color color);
  void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect dest, Color color, bool flipX = false,
                   bool flipY = false);
  // The sprite's copy in `color`, which becomes white, when it has one; otherwise its texture,
  // to be modulated by `color`.
  SDL_Texture* Coloured(const std::shared_ptr<Sprite>& sprite, SDL_Texture* texture, Color& color);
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
};

}  // namespace Platform
