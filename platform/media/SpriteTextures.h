#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // A copy of a small sprite in a colour (RGBA, red in the high byte; each channel multiplies the
  // sprite's): drawn without colour modulation it takes the software renderer's faster blits.
  // nullptr for large sprites and past a few colours per sprite (an animated colour): the caller
  // then modulates the sprite's own texture.
  SDL_Texture* Tinted(const std::shared_ptr<Sprite>& sprite, std::uint32_t rgba);
  // The colour (RGBA, red in the high byte) of a part of the sprite when every pixel of it is the
  // same, so that it can be filled instead of stretched: the middles of sliced pictures are.
  std::optional<std::uint32_t> UniformColor(const std::shared_ptr<Sprite>& sprite, int x, int y, int w, int h);
  // Frees the textures of sprites nobody holds any more.
  void Sweep();
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;
    SDL_Texture* texture = nullptr;
    std::map<std::tuple<int, int, int, int>, std::optional<std::uint32_t>> uniform;
    std::vector<std::pair<std::uint32_t, SDL_Texture*>> tinted;
  };
  static constexpr int kTintedPixels = 128 * 128;  // the largest sprite tinted
  static constexpr std::size_t kTintsPerSprite = 16;  // a theme's button colours
  static void Release(Entry& entry);
  Entry* Find(const std::shared_ptr<Sprite>& sprite);
  SDL_Renderer* renderer_;
  std::unordered_map<const Sprite*, Entry> entries_;
  std::vector<std::uint32_t> scratch_;  // tinted pixels on their way to a texture
};

}  // namespace Platform
