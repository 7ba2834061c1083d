#include "platform/media/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/media/FontCache.h"
#include "platform/media/TintedTexture.h"
#include "platform/media/TtfApi.h"

namespace Platform {

namespace {

// A centred text of two to six lines is wrapped at the narrowest width that keeps its number of
// lines, so that a title does not leave one word alone on its last line. `wrap` renders the text
// wrapped at a width; `lineWidth` and `lineHeight` are its size on one line.
template <class Wrap>
SDL_Surface* Balance(SDL_Surface* surface, int lineWidth, int lineHeight, const Wrap& wrap) {
  const int lines = surface->h / lineHeight;
  if (lines < 2 || lines > 6) return surface;
  int narrow = lineWidth / lines;  // no width below this holds the text in as many lines
  int wide = surface->w;
  while (wide - narrow > 2) {
    const int width = (narrow + wide) / 2;
    SDL_Surface* tried = wrap(width);
    if (tried && tried->h == surface->h) {
      SDL_FreeSurface(surface);
      surface = tried;
      wide = width;
    } else {
      if (tried) SDL_FreeSurface(tried);
      narrow = width + 1;
    }
  }
  return surface;
}

}  // namespace

void LabelTextures::Release(Entry& entry) {
  entry.white.reset();
  entry.surface.reset();
  entry.tinted.clear();
  entry.width = entry.height = 0;
}

SDL_Texture* LabelTextures::Tinted(const TextLabel& label, std::uint32_t rgba) {
  auto it = entries_.find(&label);
  if (it == entries_.end() || !it->second.surface) return nullptr;
  Entry& entry = it->second;
  for (auto& [colour, texture] : entry.tinted)
    if (colour == rgba) return texture.get();
  if (entry.tinted.size() >= kTintsPerLabel) return nullptr;
  TexturePtr texture = MakeTintedTexture(renderer_, entry.surface.get(), rgba, scratch_);
  if (!texture) return nullptr;
  return entry.tinted.emplace_back(rgba, std::move(texture)).second.get();
}

SDL_Texture* LabelTextures::White(const TextLabel& label) {
  auto it = entries_.find(&label);
  return it == entries_.end() ? nullptr : MakeWhite(it->second);
}

SDL_Texture* LabelTextures::MakeWhite(Entry& entry) {
  if (!entry.white && entry.surface) {
    entry.white.reset(SDL_CreateTextureFromSurface(renderer_, entry.surface.get()));
    if (entry.white) SDL_SetTextureBlendMode(entry.white.get(), SDL_BLENDMODE_BLEND);
  }
  return entry.white.get();
}

LabelTextures::Texture LabelTextures::Get(const TextLabel& label, int pixelSize, int wrapWidth, LineAlign align) {
  Prepare(label, pixelSize, wrapWidth, align);
  Entry& entry = entries_[&label];
  return {MakeWhite(entry), entry.width, entry.height};
}

LabelTextures::Texture LabelTextures::Prepare(const TextLabel& label, int pixelSize, int wrapWidth, LineAlign align,
                                              Needs* needs) {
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
    if (!needs) {
      Render(entry);
    } else if (!entry.text.empty() && entry.pixelSize > 0) {
      Release(entry);
      fonts_.Find(entry.font, entry.style);  // reads the folder: here, on the main thread
      entry.listed = true;
      needs->entries_.push_back(&entry);
      return {};
    }
  }
  return {nullptr, entry.width, entry.height};
}

void LabelTextures::Render(Needs& needs, const Deadline& deadline) {
  fonts_.Reports().Hold();
  std::vector<Entry*> listed;
  listed.swap(needs.entries_);
  if (deadline) {
    std::size_t done = 0;
    while (done < listed.size() && (done == 0 || !Passed(deadline))) Render(*listed[done++]);
    for (std::size_t i = done; i < listed.size(); ++i) Unlist(*listed[i]);
    return;
  }
  // By the face they use, each face opened here, one after the other.
  std::map<std::pair<std::string, int>, std::vector<Entry*>> byFace;
  for (Entry* entry : listed) {
    auto face = fonts_.FaceOf(entry->font, entry->style);
    if (face && (byFace.count(*face) || fonts_.Get(entry->font, entry->style, entry->pixelSize))) {
      byFace[*face].push_back(entry);
    } else {
      Render(*entry);  // gives nothing, and says why
    }
  }
  std::vector<const std::vector<Entry*>*> faces;
  for (const auto& [face, entries] : byFace) faces.push_back(&entries);
  ParallelFor(faces.size(), [&](std::size_t i) {
    for (Entry* entry : *faces[i]) Render(*entry);
  });
}

void LabelTextures::ReportRendered() { fonts_.Reports().Release(); }

void LabelTextures::Unlist(Entry& entry) {
  // Not rendered: the next Prepare sees a change and lists it again.
  if (entry.listed) entry.version = 0;
  entry.listed = false;
}

void LabelTextures::Render(Entry& entry) {
  entry.listed = false;
  Release(entry);
  if (entry.text.empty() || entry.pixelSize <= 0) return;
  TTF_Font* font = fonts_.Get(entry.font, entry.style, entry.pixelSize);
  if (!font) return;
  const TtfApi& ttf = *fonts_.Renderer();  // there is a font: there is a renderer
  ++renders_;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  int lineWidth = 0;
  int lineHeight = 0;
  if (entry.text.find('\n') == std::string::npos) {
    // Rendered as one line first: most texts fit, and then the texture is only as wide as the text.
    // The wrapping renderer would make a centred or right-aligned line as wide as the box, and every
    // transparent pixel of it is tinted, copied and blended in each frame. Its lines are the same
    // pixels; the caller aligns the texture in the box.
    surface = ttf.RenderUTF8_Blended(font, entry.text.c_str(), white);
    if (surface && entry.wrapWidth > 0 && surface->w > entry.wrapWidth) {
      lineWidth = surface->w;
      lineHeight = surface->h;
      SDL_FreeSurface(surface);  // too wide: it wraps
      surface = nullptr;
    }
  }
  if (!surface) {
    int wrapped = TTF_WRAPPED_ALIGN_LEFT;
    if (entry.align == LineAlign::Center) wrapped = TTF_WRAPPED_ALIGN_CENTER;
    if (entry.align == LineAlign::Right) wrapped = TTF_WRAPPED_ALIGN_RIGHT;
    ttf.SetFontWrappedAlign(font, wrapped);
    const auto wrap = [&](int width) {
      return ttf.RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), white, static_cast<Uint32>(std::max(width, 0)));
    };
    surface = wrap(entry.wrapWidth);
    if (surface && entry.align == LineAlign::Center && lineHeight > 0)
      surface = Balance(surface, lineWidth, lineHeight, wrap);
  }
  if (!surface) {
    fonts_.Reports().Error("text \"" + entry.text + "\" cannot be rendered: " + TTF_GetError());
    return;
  }
  entry.width = surface->w;
  entry.height = surface->h;
  entry.surface.reset(surface);
}

void LabelTextures::Keep(const TextLabel& label) {
  if (auto it = entries_.find(&label); it != entries_.end()) it->second.seen = true;
}

void LabelTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Unlist(it->second);  // listed by a frame that was not finished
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
