#include "platform/core/Sprite.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/JsonNumber.h"
#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/core/PngCodec.h"
#include "platform/core/PngFormat.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"

namespace Platform {
namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  return cache;
}

// Pictures being decoded ahead of their first frame.
std::vector<std::future<void>>& AheadWork() {
  static std::vector<std::future<void>> work;
  return work;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

int BorderValue(const nlohmann::json& node, const char* key, std::string_view path) {
  auto it = node.find(key);
  if (it == node.end()) return 0;
  int pixels = 0;
  if (!it->is_number_integer() || !JsonNumber::ToInteger(*it, pixels) || pixels < 0)
    throw ResourceError(std::string(path) + ".slice: " + key + ": expected a whole number of pixels");
  return pixels;
}

// Width and height from a PNG's header: the signature, then the IHDR chunk.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
  // A C stream: opening a C++ one costs several times as much, and a screen opens dozens.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  unsigned char header[24] = {};
  if (!in || std::fread(header, 1, sizeof header, in.get()) != sizeof header) return std::nullopt;
  if (std::memcmp(header, kPngSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
  constexpr auto kLargest = static_cast<std::uint32_t>(PngCodec::kLargest);
  const std::uint32_t w = PngNumber(header + 16), h = PngNumber(header + 20);
  if (w == 0 || h == 0 || w > kLargest || h > kLargest) return std::nullopt;
  return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

// A damaged picture shows nothing, like a missing one, and the screen goes on; kept in the cache
// so that it is logged once per scene.
std::shared_ptr<Sprite> Unusable(const std::string& key, const std::string& problem) {
  Log::Error(problem);
  Cache()[key] = nullptr;
  return nullptr;
}

SliceBorder ReadBorder(const ResourceStore& store, std::string_view path) {
  auto text = store.LoadText(std::string(path) + ".slice");
  if (!text) return {};
  const nlohmann::json node = RecordMapper::ParseTree(*text, std::string(path) + ".slice");
  if (!node.is_object()) throw ResourceError(std::string(path) + ".slice: not a JSON object");
  return {BorderValue(node, "left", path), BorderValue(node, "top", path), BorderValue(node, "right", path),
          BorderValue(node, "bottom", path)};
}
// A damaged sidecar must not cost the picture: it is drawn stretched instead of sliced. (Returned,
// not assigned inside a try block: in g++ 12's -O2 build the assigned border was left
// uninitialised when reading the sidecar threw; valgrind showed it.)
SliceBorder BorderOrNone(const ResourceStore& store, std::string_view path) {
  try {
    return ReadBorder(store, path);
  } catch (const ResourceError& e) {
    Log::Error(std::string(e.what()) + "; the picture is stretched, not sliced");
    return {};
  }
}
}  // namespace

Sprite::Sprite(std::string path, SDL_Surface* surface, SliceBorder border)
    : path_(std::move(path)), surface_(surface), border_(border) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Sprite::Sprite(FromFile, std::string path, std::string file, int width, int height, SliceBorder border)
    : path_(std::move(path)), file_(std::move(file)), border_(border), width_(width), height_(height) {}

Sprite::~Sprite() {
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Sprite::Decode() const {
  const std::lock_guard<std::mutex> lock(pixelsLock_);
  if (surface_ || failed_ || file_.empty()) return surface_;
  std::string error;
  SDL_Surface* rgba = PngCodec::Decode(file_, error);
  if (rgba && (rgba->w != width_ || rgba->h != height_)) {
    SDL_FreeSurface(rgba);
    rgba = nullptr;
    error = "its size is not the one in its header";
  }
  if (!rgba) {
    failed_ = true;  // the picture shows nothing
    error_ = path_ + ": cannot decode picture: " + error;
  }
  surface_ = rgba;
  return surface_;
}

SDL_Surface* Sprite::Surface() const {
  SDL_Surface* pixels = Decode();
  std::string error;
  {
    const std::lock_guard<std::mutex> lock(pixelsLock_);
    error.swap(error_);
  }
  if (!error.empty()) Log::Error(error);  // said once
  return pixels;
}

bool Sprite::Decoded() const {
  std::unique_lock<std::mutex> lock(pixelsLock_, std::try_to_lock);
  return lock.owns_lock() && (surface_ || failed_ || file_.empty());
}

void Sprite::DecodeAhead() const {
  if (file_.empty() || Decoded() || !HasThreads() || decodingAhead_.exchange(true)) return;
  auto& ahead = AheadWork();
  std::erase_if(ahead, [](const std::future<void>& work) {
    return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // The task holds the picture: it outlives the scene that asked for it, if need be.
  ahead.push_back(RunAhead([self = shared_from_this()] {
    self->Decode();
    self->decodingAhead_ = false;
  }));
}

void Sprite::ReleasePixels() const {
  const std::lock_guard<std::mutex> lock(pixelsLock_);
  if (file_.empty() || !surface_) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  const std::string key = Lower(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  const ResourceStore& store = ResourceStore::Current();
  const auto file = store.Find(path, {".png"});
  if (!file) return nullptr;
  const auto size = PngSize(*file);
  if (!size) return Unusable(key, std::string(path) + ": cannot decode picture: not a PNG file of a usable size");
  std::shared_ptr<Sprite> sprite(
      new Sprite(FromFile{}, std::string(path), file->string(), size->first, size->second, BorderOrNone(store, path)));
  cache[key] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Blank(std::string path, int width, int height) {
  if (width <= 0 || height <= 0) throw ArgumentError("A picture needs a positive size: " + path);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw ResourceError(path + ": cannot make a picture: " + SDL_GetError());
  return std::make_shared<Sprite>(std::move(path), surface, SliceBorder{});
}

void Sprite::ClearCache() {
  AheadWork().clear();  // waits for each
  Cache().clear();
}

void Sprite::DropUnused() {
  std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace Platform
