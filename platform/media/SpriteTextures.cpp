#include "platform/media/SpriteTextures.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Platform {

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SpriteTextures::Entry* SpriteTextures::Find(const std::shared_ptr<Sprite>& sprite) {
  auto it = entries_.find(sprite.get());
  if (it == entries_.end()) return nullptr;
  if (it->second.sprite.lock() == sprite) return &it->second;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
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
  entries_[sprite.get()] = Entry{sprite, texture, {}};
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
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Platform
