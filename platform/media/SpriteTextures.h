#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Sprite.h"
#include "platform/media/SmoothScale.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform {

// Textures of live sprites at the pixel size they are drawn, so that drawing is a plain copy: no
// picture is rescaled in a frame, and a copy clipped to part of the screen gives the same pixels
// as a whole one. A sprite's memory may be reused by a later one, so entries keep a weak
// reference and are rebuilt when it no longer matches.
//
// What a frame needs first (decoding a picture, checking a part for one colour, scaling it) is
// the slow part of opening a screen. While gathering, a sprite whose pixels or copy at a size are
// not made yet is not drawn but listed, and Prepare() makes everything listed on worker threads,
// a sprite per thread; the frame is then recorded again and finds it all made.
class SpriteTextures {
 public:
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;  // sprite pixels
    auto operator<=>(const Part&) const = default;
  };
  struct Sized {
    SDL_Texture* texture = nullptr;
    bool tinted = false;  // the colour is in the pixels: draw it unmodulated
    bool opaque = false;  // every pixel fully opaque
  };

  explicit SpriteTextures(SDL_Renderer* renderer);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // `part` of the sprite scaled (smoothly) to w x h pixels and mirrored as asked. In `rgba` (red
  // in the high byte; each channel multiplies the sprite's) while the size has copies left for
  // colours, a theme's worth; past those (an animated colour) the plain copy, to be modulated.
  // No texture when the sprite has no pixels, the part is empty or the texture cannot be made.
  Sized Get(const std::shared_ptr<Sprite>& sprite, Part part, int w, int h, std::uint32_t rgba, bool flipX = false,
            bool flipY = false);
  // The colour (RGBA, red in the high byte) of a part of the sprite when every pixel of it is the
  // same, so that it can be filled instead of stretched: the middles of sliced pictures are.
  std::optional<std::uint32_t> UniformColor(const std::shared_ptr<Sprite>& sprite, Part part);
  // While on, Get() and UniformColor() list what they would have to make and give nothing.
  void SetGathering(bool on) { gathering_ = on; }
  // Makes what was listed since the last call, in parallel; whether anything was listed.
  bool Prepare();
  // Frees the textures of sprites nobody holds any more, and of sizes not drawn for a while (a
  // picture whose size was animated); lets large sprites free their pixels once no new size has
  // been made of them for a while.
  void EndFrame();
  std::size_t Count() const { return entries_.size(); }

 private:
  struct SizeKey {
    Part part;
    int w = 0, h = 0;
    bool flipX = false, flipY = false;
    auto operator<=>(const SizeKey&) const = default;
  };
  struct SizeEntry {
    SDL_Texture* plain = nullptr;  // made on first need
    std::vector<std::pair<std::uint32_t, SDL_Texture*>> tinted;
    SDL_Surface* prepared = nullptr;  // scaled by Prepare(), kept to the end of the frame
    SDL_Texture* filling = nullptr;   // a large plain copy Prepare() scales straight into
    bool opaque = false;
    bool opaqueKnown = false;
    bool failed = false;  // its pixels or its texture could not be made
    long long lastUsed = 0;
  };
  struct Entry {
    std::weak_ptr<Sprite> sprite;
    std::map<Part, std::optional<std::uint32_t>> uniform;
    std::map<SizeKey, SizeEntry> sizes;
    long long lastMade = 0;  // the frame a texture was last made in
  };
  static constexpr std::size_t kTintsPerSize = 16;  // a theme's button colours
  static constexpr long long kKeptFrames = 90;      // a size not drawn for this long goes
  static constexpr long long kSettledFrames = 30;   // then a large picture's pixels go
  static constexpr int kReleasedPixels = 256 * 256;
  // From this size on, a plain copy is scaled into its texture's own memory on a worker.
  static constexpr int kStreamedPixels = 256 * 256;
  // What Prepare() makes of one sprite, on one worker thread.
  struct PartJob {
    Part part;  // to check for one colour
    std::optional<std::uint32_t> uniform;
  };
  struct SizeJob {
    SizeKey key;             // to scale, unless its part is one colour
    bool streamed = false;   // made into a streaming texture (a large plain copy)
    bool plain = false;      // asked for uncoloured, or past its colours
    bool needed = false;     // the pixels are there and not one colour
    void* target = nullptr;  // a locked texture's pixels (RGBA32) to scale into, or none
    int targetPitch = 0;
    SDL_Surface* scaled = nullptr;  // made when there is no target
    bool filled = false;            // the target holds the pixels
    bool opaque = false;
    std::string error;
    // Where the rows go and how they are made, once the pixels are there; a large size is made in
    // bands of rows, on several workers.
    std::uint8_t* into = nullptr;
    int intoPitch = 0;
    std::optional<SmoothScale> smooth;   // or
    const std::uint8_t* from = nullptr;  // the rows to copy, at the size's own size, or
    int fromPitch = 0;
    SDL_Surface* source = nullptr;  // the sprite's pixels, for SDL's stretch in one piece
    // Copies in colours the frame asks for, tinted from the size's pixels into textures of their own.
    struct Tint {
      std::uint32_t rgba = 0;
      SDL_Texture* texture = nullptr;  // locked while it is made
      void* pixels = nullptr;
      int pitch = 0;
      bool made = false;
    };
    std::vector<Tint> tints;
  };
  struct Band {
    SizeJob* size = nullptr;
    int first = 0, end = 0;  // rows
    bool opaque = false;
  };
  struct Job {
    std::shared_ptr<Sprite> sprite;
    std::vector<PartJob> parts;
    std::vector<SizeJob> sizes;
    // Decodes, checks the parts for one colour and readies each size to be made; a size only SDL
    // can scale is made here, whole.
    void Start();
    // Whether the job asks for this part already; what it asks of this size, if anything.
    bool Asks(const Part& part) const;
    SizeJob* Find(const SizeKey& key);
  };
  static constexpr int kBandPixels = 64 * 1024;
  // Prepare's work on the jobs given, all at once.
  void Make(std::vector<Job>& jobs);
  static void MakeBand(Band& band);
  // Prepare's steps once the sprites are decoded: where each size's rows go (and its colours'),
  // cut in bands; then, the rows made, what was made kept in the entries.
  std::vector<Band> Destinations(std::vector<Job>& jobs);
  void Keep(std::vector<Job>& jobs);
  // A streaming texture of the size, locked to be filled on a worker.
  SDL_Texture* Locked(std::uint32_t format, const SizeKey& key, void*& pixels, int& pitch);
  static void MakeTint(const SizeJob& made, SizeJob::Tint& tint);
  // A GPU renderer's textures of a size made by Prepare (plain, in its colours), from its rows.
  void Upload(const std::string& path, const SizeJob& made, SizeEntry& size);
  static void Release(SizeEntry& size);
  static void Release(Entry& entry);
  Job& Want(const std::shared_ptr<Sprite>& sprite);
  // The sprite's entry, made or remade as needed; nullptr when it has no pixels.
  Entry* Live(const std::shared_ptr<Sprite>& sprite);
  // The scaled, mirrored pixels of a size (RGBA32), or nullptr with the reason in `error`.
  static SDL_Surface* Scale(SDL_Surface* source, const SizeKey& key, std::string& error);
  static bool ScaleInto(SDL_Surface* source, const SizeKey& key, SDL_Surface* out, std::string& error);
  // The colour of a part when every pixel of it is the same.
  static std::optional<std::uint32_t> UniformOf(SDL_Surface* surface, Part part);

  SDL_Renderer* renderer_;
  // Whether copies are filled in place, in streaming textures: the software renderer's are its
  // pixels, but a GPU renderer's keep a second copy in memory for as long as they live.
  bool streams_ = false;
  std::unordered_map<const Sprite*, Entry> entries_;
  long long frame_ = 0;
  std::vector<std::uint32_t> scratch_;  // tinted pixels on their way to a texture
  bool gathering_ = false;
  std::vector<Job> wanted_;
};

}  // namespace Platform
