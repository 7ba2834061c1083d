#include "platform/core/Sprite.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/ResourceStore.h"

namespace Platform {
namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  return cache;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

int BorderValue(const nlohmann::json& node, const char* key, std::string_view path) {
  auto it = node.find(key);
  if (it == node.end()) return 0;
  if (!it->is_number_integer() || it->get<int>() < 0)
    throw ResourceError(std::string(path) + ".slice: " + key + ": expected a whole number of pixels");
  return it->get<int>();
}

SliceBorder ReadBorder(const ResourceStore& store, std::string_view path) {
  auto text = store.LoadText(std::string(path) + ".slice");
  if (!text) return {};
  nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
  if (!node.is_object()) throw ResourceError(std::string(path) + ".slice: not a JSON object");
  return {BorderValue(node, "left", path), BorderValue(node, "top", path), BorderValue(node, "right", path),
          BorderValue(node, "bottom", path)};
}
}  // namespace

Sprite::Sprite(std::string path, SDL_Surface* surface, SliceBorder border)
    : path_(std::move(path)), surface_(surface), border_(border) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Sprite::~Sprite() {
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  const std::string key = Lower(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  const ResourceStore& store = ResourceStore::Current();
  const auto file = store.Find(path, {".png"});
  if (!file) return nullptr;
  SDL_Surface* loaded = IMG_Load(file->string().c_str());
  if (!loaded) throw ResourceError(std::string(path) + ": cannot decode picture: " + IMG_GetError());
  // One pixel layout for every sprite, whatever the file stored.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw ResourceError(std::string(path) + ": cannot convert picture: " + SDL_GetError());
  std::shared_ptr<Sprite> sprite;
  try {
    sprite = std::make_shared<Sprite>(std::string(path), rgba, ReadBorder(store, path));
  } catch (...) {
    SDL_FreeSurface(rgba);
    throw;
  }
  cache[key] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Blank(std::string path, int width, int height) {
  if (width <= 0 || height <= 0) throw ArgumentError("A picture needs a positive size: " + path);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw ResourceError(path + ": cannot make a picture: " + SDL_GetError());
  return std::make_shared<Sprite>(std::move(path), surface, SliceBorder{});
}

void Sprite::ClearCache() { Cache().clear(); }

}  // namespace Platform
