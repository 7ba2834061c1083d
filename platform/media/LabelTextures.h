#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/TextLabel.h"
#include "platform/media/Deadline.h"
#include "platform/media/SdlHandles.h"

namespace Platform {

class FontCache;

// The rendered text of each label, white on transparent so that colour and alpha are applied
// when drawing. A label's texture is rendered again only when its Version(), its size in pixels,
// its wrapping width or its line alignment change. Entries of labels neither drawn nor kept in a
// frame are dropped at the end of it.
class LabelTextures {
  struct Entry;

 public:
  // What Prepare() returns: the texture stays the cache's, valid until its next EndFrame().
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  enum class LineAlign { Left, Center, Right };
  // The texts a recorded frame showed for the first time, to be rendered by Render(Needs&).
  class Needs {
   public:
    bool Empty() const { return entries_.empty(); }

   private:
    friend class LabelTextures;
    std::vector<Entry*> entries_;  // entries stay put in the map while others are added
  };

  LabelTextures(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
  LabelTextures(const LabelTextures&) = delete;
  LabelTextures& operator=(const LabelTextures&) = delete;

  // The label's rendered size in pixels, rendering it first when what it shows has changed;
  // 0 by 0 when there is nothing to draw (an empty text, a missing font). The result holds no
  // texture: see Tinted and White. wrapWidth 0: lines break only at line feeds. A text that shows as
  // one line is as wide as the text, whatever the alignment: the caller places it; the lines of a
  // longer text are aligned inside a texture as wide as wrapWidth.
  // Given `needs`, a text to render is listed there instead, and gives 0 by 0.
  Texture Prepare(const TextLabel& label, int pixelSize, int wrapWidth, LineAlign align, Needs* needs = nullptr);
  // Prepare, with the white texture.
  Texture Get(const TextLabel& label, int pixelSize, int wrapWidth, LineAlign align);
  // The label's last prepared pixels, recoloured: drawn without colour modulation they take the
  // software renderer's fast path. Recolouring copies the rendered pixels, it does not render the
  // text again. A label keeps a few colours (its own, its shadow's); past those, nullptr, and the
  // caller modulates the white texture (a label whose colour is animated).
  SDL_Texture* Tinted(const TextLabel& label, std::uint32_t rgba);
  // The label's last prepared pixels in white, made on first use: most labels only ever need
  // their tinted copies.
  SDL_Texture* White(const TextLabel& label);
  // Renders the texts listed in `needs`, called on any one thread while nothing else uses the fonts
  // (a worker, while the frame's pictures are made): all of them, the texts of each face on a
  // thread of their own once the faces are open; or, given a deadline, one after the other until it
  // passes, and the next Prepare() lists those left again. ReportRendered() then logs, on the main
  // thread, what could not be rendered.
  void Render(Needs& needs, const Deadline& deadline = {});
  void ReportRendered();
  // Keeps what was rendered for a label not drawn in this frame (scrolled out of view for now).
  void Keep(const TextLabel& label);
  // Also: what was listed and not rendered is listed again by the next Prepare.
  void EndFrame();

  // Renders done so far (tests use it to see that unchanged labels are not rendered again).
  std::uint64_t RenderCount() const { return renders_; }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t version = 0;
    int pixelSize = 0;
    int wrapWidth = 0;
    LineAlign align = LineAlign::Left;
    // The address of a destroyed label can come back as a new label with the same version.
    std::string text;
    std::string font;
    FontStyle style = FontStyle::Normal;
    int width = 0, height = 0;
    TexturePtr white;    // made on first need
    SurfacePtr surface;  // the rendered pixels, white
    std::vector<std::pair<std::uint32_t, TexturePtr>> tinted;
    bool seen = false;
    bool listed = false;  // in a Needs, not rendered yet
  };
  static void Release(Entry& entry);
  static constexpr std::size_t kTintsPerLabel = 3;
  // Renders what the entry says (its text, font, size, wrapping).
  void Render(Entry& entry);
  static void Unlist(Entry& entry);
  SDL_Texture* MakeWhite(Entry& entry);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  // Entries stay put while others are added: Needs point at them.
  std::unordered_map<const TextLabel*, Entry> entries_;
  std::atomic<std::uint64_t> renders_{0};
  std::vector<std::uint32_t> scratch_;  // tinted pixels on their way to a texture
};

}  // namespace Platform
