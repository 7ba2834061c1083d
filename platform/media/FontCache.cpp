#include "platform/media/FontCache.h"

#include <SDL_ttf.h>

#include <span>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"

namespace Platform {

namespace {
std::optional<std::string> FindFont(const std::string& path) {
  auto found = ResourceStore::Current().Find(path, {".ttf", ".otf"});
  if (!found) return std::nullopt;
  return found->string();
}
}  // namespace

FontCache::FontCache() {
  if (TTF_Init() != 0) throw ResourceError(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

std::optional<FontCache::Face> FontCache::Resolve(const std::string& font, FontStyle style) {
  auto key = std::make_pair(font, static_cast<int>(style));
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;

  static constexpr const char* kBold[] = {"-Bold"};
  static constexpr const char* kItalic[] = {"-Oblique", "-Italic"};
  static constexpr const char* kBoldItalic[] = {"-BoldOblique", "-BoldItalic"};
  std::span<const char* const> suffixes;
  int wanted = TTF_STYLE_NORMAL;
  switch (style) {
    case FontStyle::Normal: break;
    case FontStyle::Bold: suffixes = kBold; wanted = TTF_STYLE_BOLD; break;
    case FontStyle::Italic: suffixes = kItalic; wanted = TTF_STYLE_ITALIC; break;
    case FontStyle::BoldAndItalic: suffixes = kBoldItalic; wanted = TTF_STYLE_BOLD | TTF_STYLE_ITALIC; break;
  }
  std::optional<Face> face;
  for (const char* suffix : suffixes) {
    if (auto file = FindFont(font + suffix)) {
      face = Face{*file, TTF_STYLE_NORMAL};
      break;
    }
  }
  if (!face)
    if (auto file = FindFont(font)) face = Face{*file, wanted};
  if (!face && reported_.insert(font).second) Log::Error("font " + font + " is not in the resources");
  faces_[key] = face;
  return face;
}

TTF_Font* FontCache::Get(const std::string& font, FontStyle style, int pixelSize) {
  auto key = std::make_tuple(font, static_cast<int>(style), pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  auto face = Resolve(font, style);
  if (!face) return nullptr;
  TTF_Font* opened = TTF_OpenFont(face->file.c_str(), pixelSize);
  if (!opened) {
    if (reported_.insert(face->file).second) Log::Error("font " + face->file + " cannot be opened: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(opened, face->synthesizedStyle);
  fonts_[key] = opened;
  return opened;
}

}  // namespace Platform
