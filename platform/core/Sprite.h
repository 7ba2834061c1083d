#pragma once

#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace Platform {

// Border sizes in pixels for nine-slicing, read from "<sprite>.slice" beside the picture.
struct SliceBorder {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// A picture from the resource store: decoded pixels, kept until nobody holds the sprite.
// The renderer makes its texture from `Surface()` on first use.
class Sprite {
 public:
  Sprite(std::string path, SDL_Surface* surface, SliceBorder border);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // PNG by resource path without extension, letter case ignored; nullptr when missing (a path
  // outside the resource folder is an error). Cached per scene.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  // A transparent picture of the given size, not cached (plain shapes, tests).
  static std::shared_ptr<Sprite> Blank(std::string path, int width, int height);
  // Drops the per-scene cache (called by the runtime when a scene is replaced).
  static void ClearCache();

  const std::string& Path() const { return path_; }
  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels
  // World units per sprite pixel are 1 / PixelsPerUnit().
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  const SliceBorder& Border() const { return border_; }
  SDL_Surface* Surface() const { return surface_; }

 private:
  std::string path_;
  SDL_Surface* surface_ = nullptr;
  SliceBorder border_;
  int width_ = 0;
  int height_ = 0;
  float pixelsPerUnit_ = 100;
};

}  // namespace Platform
