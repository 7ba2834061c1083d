/*
 * Turns a font name and style into an opened SDL_ttf face at a given size. Resolve picks the file
 * and the style still to synthesize, File maps that file, and Get opens the face or resizes the
 * one already open. The results are kept in three maps, so repeated requests skip the folder
 * search, the mapping and the opening.
 */
#include "platform/media/FontCache.h"

#include <SDL_ttf.h>

#include <span>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/media/TtfLibrary.h"

namespace Platform {

namespace {
std::optional<std::string> FindFont(const std::string& path) {
  auto found = ResourceStore::Current().Find(path, {".ttf", ".otf"});
  if (!found) return std::nullopt;
  return found->string();
}
}  // namespace

FontCache::FontCache() { TtfLibrary::LoadAhead(); }

FontCache::~FontCache() {
  // Without a started renderer no face was ever opened. Otherwise the faces must be closed before
  // Quit, and both happen before the members, with the mapped files, are destroyed.
  if (!started_) return;
  for (auto& [key, opened] : fonts_) ttf_->CloseFont(opened.font);
  ttf_->Quit();
}

const TtfApi* FontCache::Renderer() {
  // The outcome of the first attempt is final: a failure is neither retried nor reported again.
  if (started_ || failed_) return started_ ? ttf_ : nullptr;
  std::string error;
  ttf_ = TtfLibrary::Get(error);
  if (ttf_ && ttf_->Init() != 0) error = TTF_GetError();
  started_ = ttf_ && error.empty();
  failed_ = !started_;
  if (failed_) reports_.Error("no font renderer, texts are not shown: " + error);
  return started_ ? ttf_ : nullptr;
}

std::optional<FontCache::Face> FontCache::Resolve(const std::string& font, FontStyle style) {
  auto key = std::make_pair(font, static_cast<int>(style));
  // Misses are stored too, as an empty optional, so an absent font is searched for once per style.
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;

  static constexpr const char* kBold[] = {"-Bold"};
  static constexpr const char* kItalic[] = {"-Oblique", "-Italic"};
  static constexpr const char* kBoldItalic[] = {"-BoldOblique", "-BoldItalic"};
  std::span<const char* const> suffixes;
  int wanted = TTF_STYLE_NORMAL;
  switch (style) {
    case FontStyle::Normal:
      break;
    case FontStyle::Bold:
      suffixes = kBold;
      wanted = TTF_STYLE_BOLD;
      break;
    case FontStyle::Italic:
      suffixes = kItalic;
      wanted = TTF_STYLE_ITALIC;
      break;
    case FontStyle::BoldAndItalic:
      suffixes = kBoldItalic;
      wanted = TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
      break;
  }
  std::optional<Face> face;
  for (const char* suffix : suffixes) {
    if (auto file = FindFont(font + suffix)) {
      // A dedicated face file already has the look, so nothing is left to synthesize. The suffixes
      // are tried in order: "-Oblique" wins over "-Italic" when both exist.
      face = Face{*file, TTF_STYLE_NORMAL};
      break;
    }
  }
  if (!face)
    if (auto file = FindFont(font)) face = Face{*file, wanted};
  if (!face && FirstProblem(font)) reports_.Error("font " + font + " is not in the resources");
  faces_[key] = face;
  return face;
}

bool FontCache::FirstProblem(const std::string& what) {
  const std::lock_guard<std::mutex> lock(reporting_);
  return reported_.insert(what).second;
}

std::optional<std::pair<std::string, int>> FontCache::FaceOf(const std::string& font, FontStyle style) {
  auto face = Resolve(font, style);
  if (!face) return std::nullopt;
  return std::make_pair(face->file, face->synthesizedStyle);
}

const FontFile& FontCache::File(const std::string& file) {
  // The entry stays even when the mapping failed, so an unreadable file is not opened again by
  // later calls.
  auto& mapped = files_[file];
  if (!mapped) mapped = std::make_unique<FontFile>(file);
  return *mapped;
}

TTF_Font* FontCache::Get(const std::string& font, FontStyle style, int pixelSize) {
  auto face = Resolve(font, style);
  if (!face) return nullptr;
  // The key is the face, not the font name: two names that resolve to the same file and style
  // share one opened font.
  const auto key = std::make_pair(face->file, face->synthesizedStyle);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    Opened& opened = it->second;
    if (opened.pixelSize != pixelSize) {
      // ttf_ is set here, because fonts_ gains entries only after Renderer has succeeded.
      if (ttf_->SetFontSize(opened.font, pixelSize) != 0) {
        opened.pixelSize = 0;  // in no known size: set it again next time
        reports_.Error("font " + face->file + " cannot be set to " + std::to_string(pixelSize) +
                       " pixels: " + TTF_GetError());
        return nullptr;
      }
      opened.pixelSize = pixelSize;
    }
    return opened.font;
  }
  const TtfApi* ttf = Renderer();
  if (!ttf) return nullptr;
  const FontFile& file = File(face->file);
  TTF_Font* opened = nullptr;
  if (file.Empty()) {
    // TTF_GetError reads SDL's own error, so this text ends up in the report below.
    SDL_SetError("the file cannot be read");
  } else {
    // The 1 makes SDL_ttf free the stream along with the font. The bytes beneath it still belong
    // to files_ and must outlive the font.
    opened = ttf->OpenFontRW(SDL_RWFromConstMem(file.Data(), static_cast<int>(file.Size())), 1, pixelSize);
  }
  if (!opened) {
    if (FirstProblem(face->file)) reports_.Error("font " + face->file + " cannot be opened: " + TTF_GetError());
    return nullptr;
  }
  ttf->SetFontStyle(opened, face->synthesizedStyle);
  fonts_[key] = {opened, pixelSize};
  return opened;
}

}  // namespace Platform
