#pragma once

#include <atomic>
#include <memory>
#include <mutex>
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

// A picture from the resource store. Its size is read from the file's header when it is loaded;
// its pixels are decoded when they are first asked for (most pictures of a screen's dialogs and
// pages are never shown), and the renderer may let them go once it holds what it draws. The
// pixels may be decoded on any thread: a second caller waits for the first.
class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  // A picture of these pixels, which it owns.
  Sprite(std::string path, SDL_Surface* surface, SliceBorder border);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // PNG by resource path without extension, letter case ignored; nullptr when missing or not
  // decodable (logged once), while a path outside the resource folder is an error. Cached per scene.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  // A transparent picture of the given size, not cached (plain shapes, tests).
  static std::shared_ptr<Sprite> Blank(std::string path, int width, int height);
  // Drops the per-scene cache (called by the runtime when it ends).
  static void ClearCache();
  // Drops the cached sprites that nothing else holds (called by the runtime when a scene is
  // replaced: the old scene's pictures go, the new one's stay shared).
  static void DropUnused();

  const std::string& Path() const { return path_; }
  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels
  // World units per sprite pixel are 1 / PixelsPerUnit().
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  const SliceBorder& Border() const { return border_; }
  // The pixels (RGBA32), decoded on first use; nullptr when the file cannot be decoded (logged).
  SDL_Surface* Surface() const;
  // Whether the pixels are there (or cannot be): false while they are being decoded.
  bool Decoded() const;
  // The pixels, decoded if they are not, without logging: a failure is logged by the next
  // Surface(). Safe on any thread.
  SDL_Surface* Decode() const;
  // Starts decoding on a worker: for the large pictures a screen is about to show, while it is
  // still setting up. Nothing where there are no threads, for a picture made in memory, or while
  // it is being decoded ahead already. Waited for when the cache is cleared.
  void DecodeAhead() const;
  // Frees the decoded pixels of a picture loaded from a file; they are decoded again when asked for.
  void ReleasePixels() const;

 private:
  struct FromFile {};
  Sprite(FromFile, std::string path, std::string file, int width, int height, SliceBorder border);

  std::string path_;
  std::string file_;               // the picture's file, for pictures decoded on first use
  mutable std::mutex pixelsLock_;  // guards surface_, failed_ and error_
  mutable SDL_Surface* surface_ = nullptr;
  mutable bool failed_ = false;
  mutable std::string error_;  // a decoding failure not logged yet
  mutable std::atomic<bool> decodingAhead_{false};
  SliceBorder border_;
  int width_ = 0;
  int height_ = 0;
  float pixelsPerUnit_ = 100;
};

}  // namespace Platform
