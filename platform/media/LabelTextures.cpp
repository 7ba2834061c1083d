#include "platform/media/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/media/FontCache.h"

namespace Platform {

LabelTextures::~LabelTextures() {
  for (auto& [key, entry] : entries_)
    if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
}

LabelTextures::Texture LabelTextures::Get(const TextLabel& label, int pixelSize, int wrapWidth, LineAlign align) {
  Entry& entry = entries_[&label];
  entry.seen = true;
  bool same = entry.version != 0 && entry.version == label.Version() && entry.pixelSize == pixelSize &&
              entry.wrapWidth == wrapWidth && entry.align == align && entry.style == label.Style() &&
              entry.text == label.Text() && entry.font == label.Font();
  if (!same) {
    entry.version = label.Version();
    entry.pixelSize = pixelSize;
    entry.wrapWidth = wrapWidth;
    entry.align = align;
    entry.text = label.Text();
    entry.font = label.Font();
    entry.style = label.Style();
    Render(label, entry);
  }
  return entry.rendered;
}

void LabelTextures::Render(const TextLabel& label, Entry& entry) {
  if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
  entry.rendered = {};
  if (label.Text().empty() || entry.pixelSize <= 0) return;
  TTF_Font* font = fonts_.Get(label.Font(), label.Style(), entry.pixelSize);
  if (!font) return;
  ++renders_;
  int wrapped = TTF_WRAPPED_ALIGN_LEFT;
  if (entry.align == LineAlign::Center) wrapped = TTF_WRAPPED_ALIGN_CENTER;
  if (entry.align == LineAlign::Right) wrapped = TTF_WRAPPED_ALIGN_RIGHT;
  TTF_SetFontWrappedAlign(font, wrapped);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, label.Text().c_str(), white,
                                                        static_cast<Uint32>(entry.wrapWidth > 0 ? entry.wrapWidth : 0));
  if (!surface) {
    Log::Error("text \"" + label.Text() + "\" cannot be rendered: " + TTF_GetError());
    return;
  }
  entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.rendered.width = surface->w;
  entry.rendered.height = surface->h;
  SDL_FreeSurface(surface);
  if (entry.rendered.texture) SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
}

void LabelTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.seen) {
      if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
      it = entries_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}

}  // namespace Platform
