#include "platform/media/SpriteTextures.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Platform {

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteTextures::Get(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || !sprite->Surface()) return nullptr;
  auto it = entries_.find(sprite.get());
  if (it != entries_.end()) {
    if (it->second.sprite.lock() == sprite) return it->second.texture;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sprite->Surface());
  if (!texture) {
    Log::Error("sprite " + sprite->Path() + " cannot be drawn: " + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  entries_[sprite.get()] = Entry{sprite, texture};
  return texture;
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
