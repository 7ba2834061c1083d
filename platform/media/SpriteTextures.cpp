/*
 * Caches each live sprite's parts as textures, keyed by part, size and mirroring, with a plain
 * copy and some tinted ones per size. Get and UniformColor answer from the cache; what is lacking
 * they make on the spot or, given a Needs, list as jobs. Prepare runs those jobs: workers decode
 * and scale, while textures are created, unlocked and stored on the calling thread. EndFrame
 * advances the frame counter that ages everything, so it has to run once per frame, after the
 * textures handed out have been drawn.
 */
#include "platform/media/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <future>

#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/media/TintedTexture.h"

namespace Platform {

namespace {
// Works in place on pixels of four bytes. Rows are exchanged from the outside in, so with a height
// of 5 rows 0 and 4 swap, then 1 and 3, and row 2 stays. Only the pixels of a row are swapped, not
// the padding that the pitch may add.
void Mirror(SDL_Surface* s, bool flipX, bool flipY) {
  auto* pixels = static_cast<Uint8*>(s->pixels);
  if (flipX)
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(pixels + y * s->pitch);
      std::reverse(row, row + s->w);
    }
  if (flipY)
    for (int y = 0; y < s->h / 2; ++y)
      std::swap_ranges(pixels + y * s->pitch, pixels + y * s->pitch + s->w * 4, pixels + (s->h - 1 - y) * s->pitch);
}

// Checks rows [first, end) and stops at the first pixel that is not fully opaque; an empty range
// counts as opaque.
bool AllOpaqueRows(const std::uint8_t* pixels, int pitch, int width, int first, int end) {
  for (int y = first; y < end; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[y * pitch + x * 4 + 3] != 0xFF) return false;  // RGBA32: alpha is the fourth byte
  return true;
}

bool AllOpaque(const SDL_Surface* s) {
  return AllOpaqueRows(static_cast<const std::uint8_t*>(s->pixels), s->pitch, s->w, 0, s->h);
}
}  // namespace

// Defined here because Job is still incomplete where the header declares Needs, and a vector of
// jobs can only be destroyed or moved where Job is complete.
SpriteTextures::Needs::Needs() = default;
SpriteTextures::Needs::~Needs() = default;
SpriteTextures::Needs::Needs(Needs&&) noexcept = default;
SpriteTextures::Needs& SpriteTextures::Needs::operator=(Needs&&) noexcept = default;

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // If the renderer cannot be queried this stays false, and copies are made at the drawn size.
  ownSize_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

SpriteTextures::Locked::Locked(SDL_Renderer* renderer, std::uint32_t format, int w, int h)
    : texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h)) {
  // A texture that cannot be locked is dropped at once, so callers need only test `texture` to
  // know that there are pixels to write to.
  if (texture && SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) texture.reset();
  if (!texture) pixels = nullptr;
}

void SpriteTextures::Locked::Unlock() {
  // Both are tested because a moved-from Locked still carries the old pixel pointer but no
  // texture. Clearing `pixels` afterwards makes a second call, such as the destructor's after
  // Release, do nothing.
  if (texture && pixels) SDL_UnlockTexture(texture.get());
  pixels = nullptr;
}

TexturePtr SpriteTextures::Locked::Release() {
  Unlock();
  return std::move(texture);
}

SpriteTextures::Entry* SpriteTextures::Live(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return nullptr;
  auto it = entries_.find(sprite.get());
  // The map is keyed by address, so a hit may belong to a dead sprite whose memory was reused.
  // Only an entry whose weak reference still locks to this very sprite is kept; otherwise it is
  // erased and started afresh.
  if (it != entries_.end() && it->second.sprite.lock() == sprite) return &it->second;
  if (it != entries_.end()) entries_.erase(it);
  Entry& entry = entries_[sprite.get()];
  entry.sprite = sprite;
  return &entry;
}

SurfacePtr SpriteTextures::Scale(SDL_Surface* source, const SizeKey& key, std::string& error) {
  // A missing source or another pixel format gives nullptr with `error` left empty, so Get marks
  // the size as failed without logging it here.
  if (!source || source->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!ScaleInto(source, key, out.get(), error)) return nullptr;
  return out;
}

bool SpriteTextures::ScaleInto(SDL_Surface* source, const SizeKey& key, SDL_Surface* out, std::string& error) {
  if (!source || source->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  const SDL_Rect from{key.part.x, key.part.y, key.part.w, key.part.h};
  int failed = 0;
  // At its own size the part is copied row by row, since the two surfaces may have different
  // pitches and the part may be narrower than the source.
  if (key.w == from.w && key.h == from.h) {
    for (int y = 0; y < from.h; ++y)
      std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                  static_cast<const Uint8*>(source->pixels) + (from.y + y) * source->pitch + from.x * 4,
                  static_cast<std::size_t>(from.w) * 4);
  } else {
    // The software renderer's own smooth scaling: the same pixels as drawing the sprite scaled.
    failed = SDL_SoftStretchLinear(source, &from, out, nullptr);
  }
  if (failed) {
    error = SDL_GetError();
    return false;
  }
  // Mirroring comes last and touches only the output, so the sprite's own pixels are never
  // changed.
  Mirror(out, key.flipX, key.flipY);
  return true;
}

std::optional<std::uint32_t> SpriteTextures::UniformOf(SDL_Surface* surface, Part part) {
  // Sprites are RGBA32: bytes R, G, B, A in memory.
  const int x = part.x, y = part.y, w = part.w, h = part.h;
  // The lock is the last condition, so it is taken only once the part is known to lie inside the
  // surface, and no early return leaves the surface locked.
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || w <= 0 || h <= 0 || x < 0 || y < 0 ||
      x + w > surface->w || y + h > surface->h || SDL_LockSurface(surface) != 0)
    return std::nullopt;
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  auto at = [&](int px, int py) {
    const Uint8* p = pixels + py * surface->pitch + px * 4;
    // Put together byte by byte, so the result does not depend on the machine's byte order: bytes
    // 11, 22, 33, FF in hex give 0x112233FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  };
  const std::uint32_t first = at(x, y);
  bool same = true;
  for (int py = y; py < y + h && same; ++py)
    for (int px = x; px < x + w && same; ++px) same = at(px, py) == first;
  SDL_UnlockSurface(surface);
  return same ? std::optional<std::uint32_t>(first) : std::nullopt;
}

SpriteTextures::Job& SpriteTextures::Want(Needs& needs, const std::shared_ptr<Sprite>& sprite) {
  // One job per sprite, so that no two workers decode the same one and all its parts and sizes
  // share that decoding. The reference returned is good only until the next job is added, which
  // may move the vector.
  for (Job& job : needs.jobs_)
    if (job.sprite == sprite) return job;
  // Its decoding starts now, while the rest of the frame is recorded.
  sprite->DecodeAhead();
  Job job;
  job.sprite = sprite;
  return needs.jobs_.emplace_back(std::move(job));
}

bool SpriteTextures::Job::Asks(const Part& part) const {
  return std::any_of(parts.begin(), parts.end(), [&](const PartJob& p) { return p.part == part; });
}

SpriteTextures::SizeJob* SpriteTextures::Job::Find(const SizeKey& key) {
  for (SizeJob& size : sizes)
    if (size.key == key) return &size;
  return nullptr;
}

// Runs on a worker. Parts are checked before sizes because a size whose part proved to be one
// colour is skipped. The pointers stored in the sizes lead into the sprite's own pixels, which
// therefore have to stay in place until the bands are made.
void SpriteTextures::Job::Start() {
  SDL_Surface* pixels = sprite->Decode();
  decoded = pixels != nullptr;
  for (PartJob& p : parts) p.uniform = UniformOf(pixels, p.part);
  for (SizeJob& size : sizes) {
    const auto checked =
        std::find_if(parts.begin(), parts.end(), [&](const PartJob& p) { return p.part == size.key.part; });
    if (!pixels || (checked != parts.end() && checked->uniform)) continue;  // a fill, or nothing to show
    size.needed = true;
    const SizeKey& key = size.key;
    const auto* from = static_cast<const std::uint8_t*>(pixels->pixels) + key.part.y * pixels->pitch + key.part.x * 4;
    if (key.w == key.part.w && key.h == key.part.h && !key.flipX && !key.flipY) {
      size.from = from;  // made at its own size: copied
      size.fromPitch = pixels->pitch;
    } else if (SmoothScale::Handles(key.part.w)) {
      size.smooth.emplace(from, pixels->pitch, key.part.w, key.part.h, key.w, key.h, key.flipX, key.flipY);
    } else {
      size.source = pixels;  // a single column: SDL's stretch, whole
    }
    // A streamed size gets no surface here: its memory is the texture that Make locks on its own
    // thread meanwhile.
    if (!size.streamed) size.scaled.reset(SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_RGBA32));
  }
}

void SpriteTextures::MakeBand(Band& band) {
  // Bands of one size run at the same time, so each writes only its own rows and its own `opaque`
  // flag. The last branch may write to the shared size because such a size has a single band.
  SizeJob& size = *band.size;
  const SizeKey& key = size.key;
  if (size.smooth) {
    size.smooth->Rows(size.into, size.intoPitch, band.first, band.end);
  } else if (size.from) {
    for (int y = band.first; y < band.end; ++y)
      std::memcpy(size.into + y * size.intoPitch, size.from + y * size.fromPitch, static_cast<std::size_t>(key.w) * 4);
  } else {
    // The whole picture in one band.
    std::string error;
    // The view wraps the destination's memory without owning it, so freeing the view leaves the
    // pixels where they are.
    const SurfacePtr view(
        SDL_CreateRGBSurfaceWithFormatFrom(size.into, key.w, key.h, 32, size.intoPitch, SDL_PIXELFORMAT_RGBA32));
    if (!view) error = SDL_GetError();
    size.filled = view && ScaleInto(size.source, key, view.get(), error);
    if (!size.filled) size.error = "cannot be scaled: " + error;
  }
  band.opaque = AllOpaqueRows(size.into, size.intoPitch, key.w, band.first, band.end);
}

void SpriteTextures::MakeTint(const SizeJob& made, SizeJob::Tint& tint) {
  const SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(made.into, made.key.w, made.key.h, 32, made.intoPitch,
                                                           SDL_PIXELFORMAT_RGBA32));
  // Reads the finished plain pixels, so it may run only after all bands of the size are done.
  tint.made =
      view && TintPixels(view.get(), tint.rgba, static_cast<std::uint32_t*>(tint.texture.pixels), tint.texture.pitch);
}

// Runs between Start and the bands, on the thread that called Prepare, because it creates
// textures. Sizes that Start did not mark as needed get no bands and stay unfilled.
std::vector<SpriteTextures::Band> SpriteTextures::Destinations(std::vector<Job>& jobs) {
  std::vector<Band> bands;
  for (Job& job : jobs)
    for (SizeJob& size : job.sizes) {
      if (!size.needed) continue;
      // No texture to be had: a surface, as for small copies.
      if (size.streamed && !size.target.texture)
        size.scaled.reset(SDL_CreateRGBSurfaceWithFormat(0, size.key.w, size.key.h, 32, SDL_PIXELFORMAT_RGBA32));
      if (size.target.texture) {
        size.into = static_cast<std::uint8_t*>(size.target.pixels);
        size.intoPitch = size.target.pitch;
      } else if (size.scaled) {
        size.into = static_cast<std::uint8_t*>(size.scaled->pixels);
        size.intoPitch = size.scaled->pitch;
      } else {
        size.error = std::string("cannot be scaled: ") + SDL_GetError();
        continue;
      }
      // Tinted copies are ARGB8888, as MakeTintedTexture makes them: the software renderer's fast
      // blits. Made once the part is known not to be one colour (a fill needs none).
      for (SizeJob::Tint& tint : size.tints)
        tint.texture = Locked(renderer_, SDL_PIXELFORMAT_ARGB8888, size.key.w, size.key.h);
      const bool whole = !size.smooth && !size.from;
      const long long pixels = static_cast<long long>(size.key.w) * size.key.h;
      // One band per kBandPixels, at least one and at most one per row. A size of 1000 x 300 has
      // 300000 pixels, so 4 bands, starting at rows 0, 75, 150 and 225. Multiplying before
      // dividing makes each band end where the next begins, so no row is missed or made twice.
      const int count = whole ? 1 : static_cast<int>(std::clamp<long long>(pixels / kBandPixels, 1, size.key.h));
      for (int b = 0; b < count; ++b) bands.push_back({&size, size.key.h * b / count, size.key.h * (b + 1) / count});
      // Set ahead of the work: MakeBand takes `filled` back if SDL's stretch fails, and Make
      // clears `opaque` if any band finds a translucent pixel.
      size.filled = true;
      size.opaque = true;
    }
  return bands;
}

void SpriteTextures::Keep(std::vector<Job>& jobs) {
  for (Job& job : jobs) {
    Entry* entry = Live(job.sprite);
    // An empty result is stored too, so that UniformColor does not check the part again.
    for (const PartJob& p : job.parts) entry->uniform[p.part] = p.uniform;
    // A picture that cannot be decoded is named once, here on the main thread, and not tried again.
    if (!job.decoded) job.sprite->Surface();
    for (SizeJob& made : job.sizes) {
      SizeEntry& size = entry->sizes[made.key];
      size.lastUsed = frame_;
      if (!made.error.empty()) Log::Error("sprite " + job.sprite->Path() + " " + made.error);
      if (!made.error.empty() || !job.decoded) size.failed = true;
      for (SizeJob::Tint& tint : made.tints) {
        if (!tint.texture.texture) continue;  // made when drawn, the slow way
        // Released before `made` is looked at, so that a texture whose tinting failed is unlocked
        // and then freed.
        TexturePtr texture = tint.texture.Release();
        if (!tint.made) continue;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        size.tinted.emplace_back(tint.rgba, std::move(texture));
      }
      if (made.target.texture) {
        TexturePtr texture = made.target.Release();
        if (made.filled) {  // else one colour, or it could not be made
          SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
          size.plain = std::move(texture);
          size.opaque = made.opaque;
          size.opaqueKnown = true;
        }
      }
      if (!made.scaled || !made.filled) continue;
      // Kept as a surface; Get turns it into a texture when the size is drawn, and EndFrame frees
      // it.
      size.prepared = std::move(made.scaled);
      size.opaque = made.opaque;
      size.opaqueKnown = true;
    }
  }
}

void SpriteTextures::Make(std::vector<Job>& jobs) {
  // The workers decode while this thread makes the textures that large copies are scaled into.
  std::future<void> starting = RunAhead([&] { ParallelFor(jobs.size(), [&](std::size_t i) { jobs[i].Start(); }); });
  try {
    // This loop runs while Start works on the same jobs. That holds because it writes only
    // `target`, which Start does not touch, and `streamed` is only read by both.
    for (Job& job : jobs)
      for (SizeJob& made : job.sizes)
        if (made.streamed) made.target = Locked(renderer_, SDL_PIXELFORMAT_RGBA32, made.key.w, made.key.h);
  } catch (...) {
    starting.wait();  // it works on `jobs`
    throw;
  }
  // Waits for every Start, and passes on an exception from a worker, before Destinations reads
  // what they found.
  starting.get();
  // Then every size's rows, a large size in bands shared among the workers, then its colours.
  std::vector<Band> bands = Destinations(jobs);
  ParallelFor(bands.size(), [&](std::size_t i) { MakeBand(bands[i]); });
  // Joined here rather than by the workers, so that the flag has a single writer.
  for (const Band& band : bands) band.size->opaque = band.size->opaque && band.opaque;
  std::vector<std::pair<const SizeJob*, SizeJob::Tint*>> tints;
  for (Job& job : jobs)
    for (SizeJob& size : job.sizes)
      for (SizeJob::Tint& tint : size.tints)
        if (size.filled && tint.texture.texture) tints.emplace_back(&size, &tint);
  ParallelFor(tints.size(), [&](std::size_t i) { MakeTint(*tints[i].first, *tints[i].second); });
  Keep(jobs);
}

bool SpriteTextures::Prepare(Needs& needs, const Deadline& deadline) {
  if (needs.jobs_.empty()) return false;
  std::vector<Job> jobs;
  jobs.swap(needs.jobs_);
  // The largest pictures first, so that none of them starts last and keeps the frame waiting.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    // Compares by pixel count; the stable sort keeps equal sprites in the order they were listed.
    return a.sprite->Width() * a.sprite->Height() > b.sprite->Width() * b.sprite->Height();
  });
  if (!deadline) {
    Make(jobs);
    return true;
  }
  std::size_t done = 0;
  // The first job runs even if the deadline has already passed, so repeated calls always make
  // progress. With five jobs and a deadline that passes during the second, two are made and three
  // go back to `needs`.
  while (done < jobs.size() && (done == 0 || !Passed(deadline))) {
    std::vector<Job> one;
    one.push_back(std::move(jobs[done++]));
    Make(one);
  }
  needs.jobs_.assign(std::make_move_iterator(jobs.begin() + static_cast<std::ptrdiff_t>(done)),
                     std::make_move_iterator(jobs.end()));
  return true;
}

SpriteTextures::Sized SpriteTextures::Get(const std::shared_ptr<Sprite>& sprite, Part part, int w, int h,
                                          std::uint32_t rgba, bool flipX, bool flipY, Needs* needs) {
  Entry* entry = Live(sprite);
  if (!entry || w <= 0 || h <= 0 || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
      part.x + part.w > sprite->Width() || part.y + part.h > sprite->Height())
    return {};
  // Every drawn size then shares one key: a 64x64 part drawn at 100x100 and at 200x50 is made
  // once, at 64x64.
  if (ownSize_) {
    w = part.w;
    h = part.h;
  }
  const SizeKey key{part, w, h, flipX, flipY};
  // The reference stays good while other sizes are added, since a std::map does not move its
  // elements.
  SizeEntry& size = entry->sizes.try_emplace(key).first->second;
  size.lastUsed = frame_;
  if (size.failed) return {};
  // The plain copy is opaque where the sprite is: modulation leaves alpha alone, and the alpha
  // modulation is the caller's.
  const bool white = rgba == 0xFFFFFFFFu;
  if (white && size.plain) return {size.plain.get(), true, size.opaque};
  for (auto& [colour, texture] : size.tinted)
    if (colour == rgba) return {texture.get(), true, size.opaque && (rgba & 0xFF) == 0xFF};
  // White needs no tinted copy. Once kTintsPerSize colours are stored, a further colour gets the
  // plain copy with `tinted` false, which tells the caller to modulate it.
  const bool tint = !white && size.tinted.size() < kTintsPerSize;
  if (!tint && size.plain) return {size.plain.get(), white, size.opaque};
  SurfacePtr madeHere;
  SDL_Surface* scaled = size.prepared.get();
  if (!scaled) {
    // Prepare() makes no copy of a part of one colour: that is filled, and made here if asked for.
    const auto known = entry->uniform.find(part);
    if (needs && !(known != entry->uniform.end() && known->second)) {
      Job& job = Want(*needs, sprite);
      SizeJob* made = job.Find(key);
      if (!made) {
        made = &job.sizes.emplace_back();
        made->key = key;
        // A large plain copy is scaled straight into a texture Prepare() makes: no copy of
        // megabytes on this thread.
        made->streamed = !tint && !size.plain && w * h >= kStreamedPixels;
      }
      // The same colour is listed once however often the frame asks for it, and listed colours
      // count towards the limit: with 14 stored and 2 listed, a third new one is not listed.
      const bool asked =
          std::any_of(made->tints.begin(), made->tints.end(), [&](const SizeJob::Tint& t) { return t.rgba == rgba; });
      if (tint && !asked && size.tinted.size() + made->tints.size() < kTintsPerSize)
        made->tints.push_back({rgba, {}, false});
      return {};
    }
    std::string error;
    madeHere = Scale(sprite->Surface(), key, error);
    scaled = madeHere.get();
    if (!error.empty()) Log::Error("sprite " + sprite->Path() + " cannot be scaled: " + error);
    size.failed = !scaled;  // said once, not tried again in every frame
    if (!scaled) return {};
  }
  // Restarts the count of frames after which EndFrame lets a large sprite's pixels go.
  entry->lastMade = frame_;
  if (!size.opaqueKnown) {
    size.opaque = AllOpaque(scaled);
    size.opaqueKnown = true;
  }
  Sized out;
  if (tint) {
    TexturePtr texture = MakeTintedTexture(renderer_, scaled, rgba, scratch_);
    // The pointer is taken before ownership moves into the cache; moving the owner does not move
    // the texture.
    out.texture = texture.get();
    if (texture) size.tinted.emplace_back(rgba, std::move(texture));
    out.tinted = true;
    out.opaque = size.opaque && (rgba & 0xFF) == 0xFF;
  } else {
    // SDL copies the pixels into the texture, so a surface made here can be freed on return.
    size.plain.reset(SDL_CreateTextureFromSurface(renderer_, scaled));
    if (size.plain) SDL_SetTextureBlendMode(size.plain.get(), SDL_BLENDMODE_BLEND);
    out = {size.plain.get(), white, size.opaque};
  }
  if (!out.texture) {
    Log::Error("sprite " + sprite->Path() + " cannot be drawn: " + SDL_GetError());
    size.failed = true;
  }
  return out;
}

std::optional<std::uint32_t> SpriteTextures::UniformColor(const std::shared_ptr<Sprite>& sprite, Part part,
                                                          Needs* needs) {
  Entry* entry = Live(sprite);
  if (!entry) return std::nullopt;
  // A stored empty value is an answer as well: the part was checked and is not one colour.
  if (auto it = entry->uniform.find(part); it != entry->uniform.end()) return it->second;
  if (needs && !sprite->Decoded()) {
    Job& job = Want(*needs, sprite);
    if (!job.Asks(part)) job.parts.push_back({part, std::nullopt});
    // Not stored, because here it means only that the colour is not known yet.
    return std::nullopt;
  }
  return entry->uniform[part] = UniformOf(sprite->Surface(), part);
}

void SpriteTextures::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    // Holding the sprite for this pass keeps it alive while its pixels are released.
    const std::shared_ptr<Sprite> sprite = entry.sprite.lock();
    if (!sprite) {
      it = entries_.erase(it);
      continue;
    }
    // A large picture whose sizes have settled is held once, by its textures.
    if (frame_ - entry.lastMade > kSettledFrames && sprite->Width() * sprite->Height() >= kReleasedPixels)
      sprite->ReleasePixels();
    for (auto size = entry.sizes.begin(); size != entry.sizes.end();) {
      size->second.prepared.reset();
      // A size last used in frame 10 goes when the counter reaches 101, the first difference above
      // 90.
      if (frame_ - size->second.lastUsed > kKeptFrames) {
        size = entry.sizes.erase(size);
      } else {
        ++size;
      }
    }
    ++it;
  }
}

}  // namespace Platform
