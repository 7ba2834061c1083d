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

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  streams_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_) Release(entry);
}

void SpriteTextures::Release(SizeEntry& size) {
  if (size.plain) SDL_DestroyTexture(size.plain);
  for (auto& [rgba, texture] : size.tinted) SDL_DestroyTexture(texture);
  if (size.prepared) SDL_FreeSurface(size.prepared);
  if (size.filling) SDL_DestroyTexture(size.filling);
  size.filling = nullptr;
  size.plain = nullptr;
  size.tinted.clear();
  size.prepared = nullptr;
}

void SpriteTextures::Release(Entry& entry) {
  for (auto& [key, size] : entry.sizes) Release(size);
  entry.sizes.clear();
}

SpriteTextures::Entry* SpriteTextures::Live(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return nullptr;
  auto it = entries_.find(sprite.get());
  if (it != entries_.end() && it->second.sprite.lock() == sprite) return &it->second;
  if (it != entries_.end()) {
    Release(it->second);
    entries_.erase(it);
  }
  Entry& entry = entries_[sprite.get()];
  entry.sprite = sprite;
  return &entry;
}

SDL_Surface* SpriteTextures::Scale(SDL_Surface* source, const SizeKey& key, std::string& error) {
  if (!source || source->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    error = SDL_GetError();
    return nullptr;
  }
  if (ScaleInto(source, key, out, error)) return out;
  SDL_FreeSurface(out);
  return nullptr;
}

bool SpriteTextures::ScaleInto(SDL_Surface* source, const SizeKey& key, SDL_Surface* out, std::string& error) {
  if (!source || source->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  const SDL_Rect from{key.part.x, key.part.y, key.part.w, key.part.h};
  int failed = 0;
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
  Mirror(out, key.flipX, key.flipY);
  return true;
}

std::optional<std::uint32_t> SpriteTextures::UniformOf(SDL_Surface* surface, Part part) {
  // Sprites are RGBA32: bytes R, G, B, A in memory.
  const int x = part.x, y = part.y, w = part.w, h = part.h;
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || w <= 0 || h <= 0 || x < 0 || y < 0 ||
      x + w > surface->w || y + h > surface->h || SDL_LockSurface(surface) != 0)
    return std::nullopt;
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  auto at = [&](int px, int py) {
    const Uint8* p = pixels + py * surface->pitch + px * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  };
  const std::uint32_t first = at(x, y);
  bool same = true;
  for (int py = y; py < y + h && same; ++py)
    for (int px = x; px < x + w && same; ++px) same = at(px, py) == first;
  SDL_UnlockSurface(surface);
  return same ? std::optional<std::uint32_t>(first) : std::nullopt;
}

SpriteTextures::Job& SpriteTextures::Want(const std::shared_ptr<Sprite>& sprite) {
  for (Job& job : wanted_)
    if (job.sprite == sprite) return job;
  // Its decoding starts now, while the rest of the frame is gathered.
  sprite->DecodeAhead();
  Job job;
  job.sprite = sprite;
  return wanted_.emplace_back(std::move(job));
}

bool SpriteTextures::Job::Asks(const Part& part) const {
  return std::any_of(parts.begin(), parts.end(), [&](const PartJob& p) { return p.part == part; });
}

SpriteTextures::SizeJob* SpriteTextures::Job::Find(const SizeKey& key) {
  for (SizeJob& size : sizes)
    if (size.key == key) return &size;
  return nullptr;
}

void SpriteTextures::Job::Start() {
  SDL_Surface* pixels = sprite->Decode();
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
    if (!size.streamed) size.scaled = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_RGBA32);
  }
}

void SpriteTextures::MakeBand(Band& band) {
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
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(size.into, key.w, key.h, 32, size.intoPitch, SDL_PIXELFORMAT_RGBA32);
    if (!view) error = SDL_GetError();
    size.filled = view && ScaleInto(size.source, key, view, error);
    SDL_FreeSurface(view);
    if (!size.filled) size.error = "cannot be scaled: " + error;
  }
  band.opaque = AllOpaqueRows(size.into, size.intoPitch, key.w, band.first, band.end);
}

SDL_Texture* SpriteTextures::Locked(Uint32 format, const SizeKey& key, void*& pixels, int& pitch) {
  pixels = nullptr;
  if (!streams_) return nullptr;  // made when drawn, into a static texture
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, key.w, key.h);
  if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) pixels = nullptr;
  return texture;
}

void SpriteTextures::MakeTint(const SizeJob& made, SizeJob::Tint& tint) {
  SDL_Surface* view =
      SDL_CreateRGBSurfaceWithFormatFrom(made.into, made.key.w, made.key.h, 32, made.intoPitch, SDL_PIXELFORMAT_RGBA32);
  tint.made = view && TintPixels(view, tint.rgba, static_cast<std::uint32_t*>(tint.pixels), tint.pitch);
  SDL_FreeSurface(view);
}

std::vector<SpriteTextures::Band> SpriteTextures::Destinations(std::vector<Job>& jobs) {
  std::vector<Band> bands;
  for (Job& job : jobs)
    for (SizeJob& size : job.sizes) {
      if (!size.needed) continue;
      // No texture to be had: a surface, as for small copies.
      if (size.streamed && !size.target)
        size.scaled = SDL_CreateRGBSurfaceWithFormat(0, size.key.w, size.key.h, 32, SDL_PIXELFORMAT_RGBA32);
      if (size.target) {
        size.into = static_cast<std::uint8_t*>(size.target);
        size.intoPitch = size.targetPitch;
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
        tint.texture = Locked(SDL_PIXELFORMAT_ARGB8888, size.key, tint.pixels, tint.pitch);
      const bool whole = !size.smooth && !size.from;
      const long long pixels = static_cast<long long>(size.key.w) * size.key.h;
      const int count = whole ? 1 : static_cast<int>(std::clamp<long long>(pixels / kBandPixels, 1, size.key.h));
      for (int b = 0; b < count; ++b) bands.push_back({&size, size.key.h * b / count, size.key.h * (b + 1) / count});
      size.filled = true;
      size.opaque = true;
    }
  return bands;
}

void SpriteTextures::Keep(std::vector<Job>& jobs) {
  for (Job& job : jobs) {
    Entry* entry = Live(job.sprite);
    for (const PartJob& p : job.parts) entry->uniform[p.part] = p.uniform;
    for (const SizeJob& made : job.sizes) {
      SizeEntry& size = entry->sizes[made.key];
      if (!made.error.empty()) {
        Log::Error("sprite " + job.sprite->Path() + " " + made.error);
        size.failed = true;
      }
      for (const SizeJob::Tint& tint : made.tints) {
        if (!tint.texture) continue;  // made when drawn, the slow way
        SDL_UnlockTexture(tint.texture);
        if (!tint.made) {
          SDL_DestroyTexture(tint.texture);
          continue;
        }
        SDL_SetTextureBlendMode(tint.texture, SDL_BLENDMODE_BLEND);
        size.tinted.emplace_back(tint.rgba, tint.texture);
      }
      if (size.filling) {
        SDL_UnlockTexture(size.filling);
        if (made.target && made.filled) {
          SDL_SetTextureBlendMode(size.filling, SDL_BLENDMODE_BLEND);
          size.plain = size.filling;
          size.opaque = made.opaque;
          size.opaqueKnown = true;
        } else {
          SDL_DestroyTexture(size.filling);  // one colour, or it could not be made
        }
        size.filling = nullptr;
      }
      if (!made.scaled || !made.filled) {
        if (made.scaled) SDL_FreeSurface(made.scaled);
        continue;
      }
      size.opaque = made.opaque;
      size.opaqueKnown = true;
      size.lastUsed = frame_;
      if (!streams_) {
        Upload(job.sprite->Path(), made, size);
        continue;
      }
      if (size.prepared) SDL_FreeSurface(size.prepared);
      size.prepared = made.scaled;
    }
  }
}

void SpriteTextures::Upload(const std::string& path, const SizeJob& made, SizeEntry& size) {
  bool failed = false;
  for (const SizeJob::Tint& tint : made.tints) {
    SDL_Texture* texture = MakeTintedTexture(renderer_, made.scaled, tint.rgba, scratch_);
    if (texture) size.tinted.emplace_back(tint.rgba, texture);
    failed = failed || !texture;
  }
  if (made.plain && !size.plain) {
    size.plain = SDL_CreateTextureFromSurface(renderer_, made.scaled);
    if (size.plain) SDL_SetTextureBlendMode(size.plain, SDL_BLENDMODE_BLEND);
    failed = failed || !size.plain;
  }
  if (failed) {
    Log::Error("sprite " + path + " cannot be drawn: " + SDL_GetError());
    size.failed = true;
  }
  SDL_FreeSurface(made.scaled);
}

bool SpriteTextures::Prepare() {
  if (wanted_.empty()) return false;
  std::vector<Job> jobs;
  jobs.swap(wanted_);
  // The largest pictures first, so that none of them starts last and keeps the frame waiting.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    return a.sprite->Width() * a.sprite->Height() > b.sprite->Width() * b.sprite->Height();
  });
  if (streams_) {
    Make(jobs);
    return true;
  }
  // A GPU renderer takes each picture's copies before the next one's are made: a screen's worth of
  // screen-sized copies at once would be the heap's peak in the browser.
  for (Job& job : jobs) {
    std::vector<Job> one;
    one.push_back(std::move(job));
    Make(one);
  }
  return true;
}

void SpriteTextures::Make(std::vector<Job>& jobs) {
  // The workers decode while this thread makes the textures that large copies are scaled into.
  std::future<void> starting = RunAhead([&] { ParallelFor(jobs.size(), [&](std::size_t i) { jobs[i].Start(); }); });
  try {
    for (Job& job : jobs)
      for (SizeJob& made : job.sizes)
        if (made.streamed)
          Live(job.sprite)->sizes[made.key].filling =
              Locked(SDL_PIXELFORMAT_RGBA32, made.key, made.target, made.targetPitch);
  } catch (...) {
    starting.wait();  // it works on `jobs`
    throw;
  }
  starting.get();
  // Then every size's rows, a large size in bands shared among the workers, then its colours.
  std::vector<Band> bands = Destinations(jobs);
  ParallelFor(bands.size(), [&](std::size_t i) { MakeBand(bands[i]); });
  for (const Band& band : bands) band.size->opaque = band.size->opaque && band.opaque;
  std::vector<std::pair<const SizeJob*, SizeJob::Tint*>> tints;
  for (Job& job : jobs)
    for (SizeJob& size : job.sizes)
      for (SizeJob::Tint& tint : size.tints)
        if (size.filled && tint.texture) tints.emplace_back(&size, &tint);
  ParallelFor(tints.size(), [&](std::size_t i) { MakeTint(*tints[i].first, *tints[i].second); });

  Keep(jobs);
}

SpriteTextures::Sized SpriteTextures::Get(const std::shared_ptr<Sprite>& sprite, Part part, int w, int h,
                                          std::uint32_t rgba, bool flipX, bool flipY) {
  Entry* entry = Live(sprite);
  if (!entry || w <= 0 || h <= 0 || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
      part.x + part.w > sprite->Width() || part.y + part.h > sprite->Height())
    return {};
  const SizeKey key{part, w, h, flipX, flipY};
  SizeEntry& size = entry->sizes.try_emplace(key).first->second;
  size.lastUsed = frame_;
  if (size.failed) return {};
  // The plain copy is opaque where the sprite is: modulation leaves alpha alone, and the alpha
  // modulation is the caller's.
  const bool white = rgba == 0xFFFFFFFFu;
  if (white && size.plain) return {size.plain, true, size.opaque};
  for (auto& [colour, texture] : size.tinted)
    if (colour == rgba) return {texture, true, size.opaque && (rgba & 0xFF) == 0xFF};
  const bool tint = !white && size.tinted.size() < kTintsPerSize;
  if (!tint && size.plain) return {size.plain, white, size.opaque};
  SDL_Surface* scaled = size.prepared;
  const bool madeHere = !scaled;
  if (madeHere) {
    if (gathering_) {
      Job& job = Want(sprite);
      SizeJob* made = job.Find(key);
      if (!made) {
        made = &job.sizes.emplace_back();
        made->key = key;
        // A large plain copy is scaled straight into a texture Prepare() makes: no copy of
        // megabytes on this thread.
        made->streamed = streams_ && !tint && !size.plain && w * h >= kStreamedPixels;
      }
      made->plain = made->plain || !tint;
      const bool asked =
          std::any_of(made->tints.begin(), made->tints.end(), [&](const SizeJob::Tint& t) { return t.rgba == rgba; });
      if (tint && !asked && size.tinted.size() + made->tints.size() < kTintsPerSize) made->tints.push_back({rgba});
      return {};
    }
    std::string error;
    scaled = Scale(sprite->Surface(), key, error);
    if (!error.empty()) Log::Error("sprite " + sprite->Path() + " cannot be scaled: " + error);
    size.failed = !scaled;  // said once, not tried again in every frame
    if (!scaled) return {};
  }
  entry->lastMade = frame_;
  if (!size.opaqueKnown) {
    size.opaque = AllOpaque(scaled);
    size.opaqueKnown = true;
  }
  Sized out;
  if (tint) {
    out.texture = MakeTintedTexture(renderer_, scaled, rgba, scratch_);
    if (out.texture) size.tinted.emplace_back(rgba, out.texture);
    out.tinted = true;
    out.opaque = size.opaque && (rgba & 0xFF) == 0xFF;
  } else {
    size.plain = SDL_CreateTextureFromSurface(renderer_, scaled);
    if (size.plain) SDL_SetTextureBlendMode(size.plain, SDL_BLENDMODE_BLEND);
    out = {size.plain, white, size.opaque};
  }
  if (!out.texture) {
    Log::Error("sprite " + sprite->Path() + " cannot be drawn: " + SDL_GetError());
    size.failed = true;
  }
  if (madeHere) SDL_FreeSurface(scaled);
  return out;
}

std::optional<std::uint32_t> SpriteTextures::UniformColor(const std::shared_ptr<Sprite>& sprite, Part part) {
  Entry* entry = Live(sprite);
  if (!entry) return std::nullopt;
  if (auto it = entry->uniform.find(part); it != entry->uniform.end()) return it->second;
  if (gathering_ && !sprite->Decoded()) {
    Job& job = Want(sprite);
    if (!job.Asks(part)) job.parts.push_back({part, std::nullopt});
    return std::nullopt;
  }
  return entry->uniform[part] = UniformOf(sprite->Surface(), part);
}

void SpriteTextures::EndFrame() {
  ++frame_;
  // A screen-sized tint's pixels are not held between frames: the heap would keep them for good.
  if (scratch_.capacity() >= kReleasedPixels) std::vector<std::uint32_t>().swap(scratch_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    const std::shared_ptr<Sprite> sprite = entry.sprite.lock();
    if (!sprite) {
      Release(entry);
      it = entries_.erase(it);
      continue;
    }
    // A large picture whose sizes have settled is held once, by its textures.
    if (frame_ - entry.lastMade > kSettledFrames && sprite->Width() * sprite->Height() >= kReleasedPixels)
      sprite->ReleasePixels();
    for (auto size = entry.sizes.begin(); size != entry.sizes.end();) {
      if (size->second.prepared) {
        SDL_FreeSurface(size->second.prepared);
        size->second.prepared = nullptr;
      }
      if (frame_ - size->second.lastUsed > kKeptFrames) {
        Release(size->second);
        size = entry.sizes.erase(size);
      } else {
        ++size;
      }
    }
    ++it;
  }
}

}  // namespace Platform
