#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/TextLabel.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform {

// Open fonts by resource path, face and pixel size. Bold and italic take the family's own face
// file ("<font>-Bold", "-Oblique" or "-Italic", "-BoldOblique" or "-BoldItalic") when there is
// one and let SDL_ttf slant or embolden the regular face otherwise. A font that is not in the
// resources gives nullptr and one log line.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  TTF_Font* Get(const std::string& font, FontStyle style, int pixelSize);
  std::size_t OpenCount() const { return fonts_.size(); }

 private:
  struct Face {
    std::string file;
    int synthesizedStyle = 0;  // TTF_STYLE_* still to apply
  };
  std::optional<Face> Resolve(const std::string& font, FontStyle style);

  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::map<std::pair<std::string, int>, std::optional<Face>> faces_;
  std::set<std::string> reported_;
};

}  // namespace Platform
