#include "platform/media/SpriteTextures.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Platform {

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_) Release(entry);
}

void SpriteTextures::Release(Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  for (auto& [rgba, texture] : entry.tinted) SDL_DestroyTexture(texture);
  entry.texture = nullptr;
  entry.tinted.clear();
}

SpriteTextures::Entry* SpriteTextures::Find(const std::shared_ptr<Sprite>& sprite) {
  auto it = entries_.find(sprite.get());
  if (it == entries_.end()) return nullptr;
  if (it->second.sprite.lock() == sprite) return &it->second;
  Release(it->second);
  entries_.erase(it);
  return nullptr;
}

SDL_Texture* SpriteTextures::Get(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || !sprite->Surface()) return nullptr;
  if (Entry* entry = Find(sprite)) return entry->texture;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sprite->Surface());
  if (!texture) {
    Log::Error("sprite " + sprite->Path() + " cannot be drawn: " + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  entries_[sprite.get()] = Entry{sprite, texture, {}, {}};
  return texture;
}

SDL_Texture* SpriteTextures::Tinted(const std::shared_ptr<Sprite>& sprite, std::uint32_t rgba) {
  if (!Get(sprite)) return nullptr;
  Entry& entry = *Find(sprite);
  for (auto& [colour, texture] : entry.tinted)
    if (colour == rgba) return texture;
  SDL_Surface* surface = sprite->Surface();
  if (entry.tinted.size() >= kTintsPerSprite || surface->w * surface->h > kTintedPixels ||
      surface->format->format != SDL_PIXELFORMAT_RGBA32)
    return nullptr;
  // Each channel scaled by the colour's, rounded; written as ARGB8888, the blitters' own layout.
  const Uint32 channel[4] = {rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF};  // r g b a
  static constexpr int kShift[4] = {16, 8, 0, 24};
  Uint32 table[4][256];
  for (int c = 0; c < 4; ++c)
    for (Uint32 v = 0; v < 256; ++v) table[c][v] = ((v * channel[c] + 127) / 255) << kShift[c];
  const int w = surface->w, h = surface->h;
  scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (SDL_LockSurface(surface) != 0) return nullptr;
  for (int y = 0; y < h; ++y) {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;  // R, G, B, A bytes
    Uint32* out = scratch_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x, p += 4) out[x] = table[0][p[0]] | table[1][p[1]] | table[2][p[2]] | table[3][p[3]];
  }
  SDL_UnlockSurface(surface);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, scratch_.data(), w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The sprite's own scaling, as its texture has it.
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(entry.texture, &mode) == 0) SDL_SetTextureScaleMode(texture, mode);
  entry.tinted.emplace_back(rgba, texture);
  return texture;
}

std::optional<std::uint32_t> SpriteTextures::UniformColor(const std::shared_ptr<Sprite>& sprite, int x, int y, int w,
                                                          int h) {
  if (!Get(sprite)) return std::nullopt;
  Entry& entry = *Find(sprite);
  const auto key = std::make_tuple(x, y, w, h);
  if (auto it = entry.uniform.find(key); it != entry.uniform.end()) return it->second;
  // Sprites are RGBA32: bytes R, G, B, A in memory.
  SDL_Surface* surface = sprite->Surface();
  std::optional<std::uint32_t> colour;
  if (w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= surface->w && y + h <= surface->h &&
      surface->format->format == SDL_PIXELFORMAT_RGBA32 && SDL_LockSurface(surface) == 0) {
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    auto at = [&](int px, int py) {
      const Uint8* p = pixels + py * surface->pitch + px * 4;
      return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const std::uint32_t first = at(x, y);
    bool same = true;
    for (int py = y; py < y + h && same; ++py)
      for (int px = x; px < x + w && same; ++px) same = at(px, py) == first;
    SDL_UnlockSurface(surface);
    if (same) colour = first;
  }
  entry.uniform[key] = colour;
  return colour;
}

void SpriteTextures::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.sprite.expired()) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Platform
