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
#include "platform/media/Deadline.h"
#include "platform/media/SdlHandles.h"
#include "platform/media/SmoothScale.h"

namespace Platform {

// Textures of live sprites at the pixel size they are drawn, so that drawing is a plain copy: no
// picture is rescaled in a frame, and a copy clipped to part of the screen gives the same pixels
// as a whole one. A sprite's memory may be reused by a later one, so entries keep a weak
// reference and are rebuilt when it no longer matches.
//
// What a frame needs first (decoding a picture, checking a part for one colour, scaling it) is
// the slow part of opening a screen. Given a Needs, a sprite whose pixels or copy at a size are
// not made yet is not drawn but listed there, and Prepare() makes everything listed on worker
// threads, a sprite per thread (or, given a deadline, a sprite at a time until it passes); the
// frame is then recorded again and finds it all made.
class SpriteTextures {
  struct Job;

 public:
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;  // sprite pixels
    auto operator<=>(const Part&) const = default;
  };
  // The texture stays the cache's, valid until its next EndFrame().
  struct Sized {
    SDL_Texture* texture = nullptr;
    bool tinted = false;  // the colour is in the pixels: draw it unmodulated
    bool opaque = false;  // every pixel fully opaque
  };

  // The pictures a recorded frame lacks, for Prepare().
  class Needs {
   public:
    Needs();
    ~Needs();
    Needs(Needs&&) noexcept;
    Needs& operator=(Needs&&) noexcept;
    bool Empty() const { return jobs_.empty(); }

   private:
    friend class SpriteTextures;
    std::vector<Job> jobs_;
  };

  explicit SpriteTextures(SDL_Renderer* renderer);
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // `part` of the sprite scaled (smoothly) to w x h pixels and mirrored as asked (on a GPU, at its
  // own size, to be stretched as it is drawn). In `rgba` (red
  // in the high byte; each channel multiplies the sprite's) while the size has copies left for
  // colours, a theme's worth; past those (an animated colour) the plain copy, to be modulated.
  // No texture when the sprite has no pixels, the part is empty or the texture cannot be made.
  // Given `needs`, what is not made yet is listed there instead, and gives nothing.
  Sized Get(const std::shared_ptr<Sprite>& sprite, Part part, int w, int h, std::uint32_t rgba, bool flipX = false,
            bool flipY = false, Needs* needs = nullptr);
  // The colour (RGBA, red in the high byte) of a part of the sprite when every pixel of it is the
  // same, so that it can be filled instead of stretched: the middles of sliced pictures are.
  // Given `needs`, a sprite not decoded yet is listed there, and gives none.
  std::optional<std::uint32_t> UniformColor(const std::shared_ptr<Sprite>& sprite, Part part, Needs* needs = nullptr);
  // Makes what `needs` lists, in parallel; or, given a deadline, the largest pictures first, one
  // after the other, until it passes (one at least), and what is left stays listed. Whether
  // anything was made.
  bool Prepare(Needs& needs, const Deadline& deadline = {});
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
    TexturePtr plain;  // made on first need
    std::vector<std::pair<std::uint32_t, TexturePtr>> tinted;
    SurfacePtr prepared;  // scaled by Prepare(), kept to the end of the frame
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
  // A texture locked for its pixels to be written on a worker, unlocked when it goes.
  struct Locked {
    TexturePtr texture;
    void* pixels = nullptr;
    int pitch = 0;
    Locked() = default;
    Locked(SDL_Renderer* renderer, std::uint32_t format, int w, int h);
    Locked(Locked&&) noexcept = default;
    Locked& operator=(Locked&&) noexcept = default;
    ~Locked() { Unlock(); }
    // The texture, unlocked.
    TexturePtr Release();
    void Unlock();
  };
  struct SizeJob {
    SizeKey key;            // to scale, unless its part is one colour
    bool streamed = false;  // made into a streaming texture (a large plain copy)
    bool needed = false;    // the pixels are there and not one colour
    Locked target;          // a texture's pixels (RGBA32) to scale into, or none
    SurfacePtr scaled;      // made when there is no target
    bool filled = false;    // the target holds the pixels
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
      Locked texture;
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
    bool decoded = false;  // the sprite has pixels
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
  static void MakeBand(Band& band);
  // Prepare's steps once the sprites are decoded: where each size's rows go (and its colours'),
  // cut in bands; then, the rows made, what was made kept in the entries.
  std::vector<Band> Destinations(std::vector<Job>& jobs);
  void Keep(std::vector<Job>& jobs);
  // Makes the jobs together, in parallel.
  void Make(std::vector<Job>& jobs);
  static void MakeTint(const SizeJob& made, SizeJob::Tint& tint);
  static Job& Want(Needs& needs, const std::shared_ptr<Sprite>& sprite);
  // The sprite's entry, made or remade as needed; nullptr when it has no pixels.
  Entry* Live(const std::shared_ptr<Sprite>& sprite);
  // The scaled, mirrored pixels of a size (RGBA32), or nullptr with the reason in `error`.
  static SurfacePtr Scale(SDL_Surface* source, const SizeKey& key, std::string& error);
  static bool ScaleInto(SDL_Surface* source, const SizeKey& key, SDL_Surface* out, std::string& error);
  // The colour of a part when every pixel of it is the same.
  static std::optional<std::uint32_t> UniformOf(SDL_Surface* surface, Part part);

  SDL_Renderer* renderer_;
  // A GPU scales a texture as it draws it, as smoothly and for nothing: there each part is made
  // once, at its own size, whatever size it is drawn at. The software renderer's partial redraws
  // need copies at the drawn size.
  bool ownSize_ = false;
  std::unordered_map<const Sprite*, Entry> entries_;
  long long frame_ = 0;
  std::vector<std::uint32_t> scratch_;  // tinted pixels on their way to a texture
};

}  // namespace Platform
