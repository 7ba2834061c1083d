#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/core/HeldLog.h"
#include "platform/core/TextLabel.h"
#include "platform/media/FontFile.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform {
struct TtfApi;
}

namespace Platform {

// Open fonts by resource path, face and pixel size. Bold and italic take the family's own face
// file ("<font>-Bold", "-Oblique" or "-Italic", "-BoldOblique" or "-BoldItalic") when there is
// one and let SDL_ttf slant or embolden the regular face otherwise. A font that is not in the
// resources gives nullptr and one log line.
//
// Each face file is mapped once and opened once; sizes share the opened face, which is set to the
// size asked for. Opening a face (its tables, its shaping data) costs far more than changing its
// size, and a screen uses a handful of faces in many sizes.
//
// Faces are opened one at a time; once open, different faces may be used on different threads at
// the same time (FreeType's rule: a face on one thread at a time), for fonts already found.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at pixelSize, valid until the next Get: a later call may set the same face to
  // another size. Looking a face up reads the resource folder: Find it first on the main thread
  // when Get is to run on a worker.
  TTF_Font* Get(const std::string& font, FontStyle style, int pixelSize);
  void Find(const std::string& font, FontStyle style) { Resolve(font, style); }
  // The opened face a font and style use (its file and the style SDL_ttf adds); none when the
  // font is not in the resources. Fonts with the same face share one opened face. Find them first.
  std::optional<std::pair<std::string, int>> FaceOf(const std::string& font, FontStyle style);
  // Where the fonts' problems (and their texts') are reported.
  HeldLog& Reports() { return reports_; }
  // The font renderer, started on first use (its library is loaded ahead, on a worker, from the
  // cache's making); nullptr, said once, when it cannot be had.
  const TtfApi* Renderer();
  // Faces opened so far.
  std::size_t OpenCount() const { return fonts_.size(); }

 private:
  struct Face {
    std::string file;
    int synthesizedStyle = 0;  // TTF_STYLE_* still to apply
  };
  struct Opened {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::optional<Face> Resolve(const std::string& font, FontStyle style);
  // Whether this is the first problem with `what` (a font, a face file): each is reported once.
  bool FirstProblem(const std::string& what);
  const FontFile& File(const std::string& file);

  // Declared before the fonts, which read from them until they are closed.
  std::map<std::string, std::unique_ptr<FontFile>> files_;
  std::map<std::pair<std::string, int>, Opened> fonts_;  // by file and synthesized style
  std::map<std::pair<std::string, int>, std::optional<Face>> faces_;
  std::set<std::string> reported_;
  std::mutex reporting_;  // guards reported_: faces in use on several threads report on theirs
  HeldLog reports_;
  const TtfApi* ttf_ = nullptr;
  bool started_ = false, failed_ = false;
};

}  // namespace Platform
