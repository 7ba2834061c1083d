#pragma once

#include <memory>
#include <unordered_map>

#include "platform/core/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

// One texture per live sprite. A sprite's memory may be reused by a later one, so entries keep a
// weak reference and are rebuilt when it no longer matches.
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // nullptr when the sprite has no pixels or the texture cannot be made.
  SDL_Texture* Get(const std::shared_ptr<Sprite>& sprite);
  // Frees the textures of sprites nobody holds any more.
  void Sweep();
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace Platform
