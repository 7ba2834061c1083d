#include "platform/media/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/media/FontCache.h"

namespace Platform {

namespace {
// Whether the text shows as one line: no line feed, and no wider than the wrapping width, if any.
bool OneLine(TTF_Font* font, const std::string& text, int wrapWidth) {
  if (text.find('\n') != std::string::npos) return false;
  if (wrapWidth <= 0) return true;
  int width = 0, height = 0;
  return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 && width <= wrapWidth;
}
}  // namespace

LabelTextures::~LabelTextures() {
  for (auto& [key, entry] : entries_) Release(entry);
}

void LabelTextures::Release(Entry& entry) {
  if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
  if (entry.surface) SDL_FreeSurface(entry.surface);
  for (auto& [rgba, texture] : entry.tinted) SDL_DestroyTexture(texture);
  entry.rendered = {};
  entry.surface = nullptr;
  entry.tinted.clear();
}

SDL_Texture* LabelTextures::Tinted(const TextLabel& label, std::uint32_t rgba) {
  auto it = entries_.find(&label);
  if (it == entries_.end() || !it->second.surface) return nullptr;
  Entry& entry = it->second;
  for (auto& [colour, texture] : entry.tinted)
    if (colour == rgba) return texture;
  if (entry.tinted.size() >= kTintsPerLabel) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(entry.surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) return nullptr;
  const Uint32 r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF, a = rgba & 0xFF;
  SDL_LockSurface(copy);
  for (int y = 0; y < copy->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; ++x) {
      const Uint32 p = row[x];
      const Uint32 pa = ((p >> 24) * a + 127) / 255;
      const Uint32 pr = (((p >> 16) & 0xFF) * r + 127) / 255;
      const Uint32 pg = (((p >> 8) & 0xFF) * g + 127) / 255;
      const Uint32 pb = ((p & 0xFF) * b + 127) / 255;
      row[x] = (pa << 24) | (pr << 16) | (pg << 8) | pb;
    }
  }
  SDL_UnlockSurface(copy);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, copy);
  SDL_FreeSurface(copy);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entry.tinted.emplace_back(rgba, texture);
  return texture;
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
  Release(entry);
  if (label.Text().empty() || entry.pixelSize <= 0) return;
  TTF_Font* font = fonts_.Get(label.Font(), label.Style(), entry.pixelSize);
  if (!font) return;
  ++renders_;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (OneLine(font, label.Text(), entry.wrapWidth)) {
    // Only as wide as the text: the wrapping renderer would make a centred or right-aligned line as
    // wide as the box, and every transparent pixel of it is tinted, copied and blended in each frame.
    // The lines it makes are the same pixels; the caller aligns the texture in the box.
    surface = TTF_RenderUTF8_Blended(font, label.Text().c_str(), white);
  } else {
    int wrapped = TTF_WRAPPED_ALIGN_LEFT;
    if (entry.align == LineAlign::Center) wrapped = TTF_WRAPPED_ALIGN_CENTER;
    if (entry.align == LineAlign::Right) wrapped = TTF_WRAPPED_ALIGN_RIGHT;
    TTF_SetFontWrappedAlign(font, wrapped);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, label.Text().c_str(), white,
                                             static_cast<Uint32>(entry.wrapWidth > 0 ? entry.wrapWidth : 0));
  }
  if (!surface) {
    Log::Error("text \"" + label.Text() + "\" cannot be rendered: " + TTF_GetError());
    return;
  }
  entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.rendered.width = surface->w;
  entry.rendered.height = surface->h;
  entry.surface = surface;
  if (entry.rendered.texture) SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
}

void LabelTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.seen) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}

}  // namespace Platform
