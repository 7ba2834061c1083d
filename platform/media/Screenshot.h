#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Renderer;

namespace Platform {

// The pixels of the frame being drawn, read before it is presented, always as RGBA bytes
// (SDL_PIXELFORMAT_RGBA32) whatever the renderer's own format.
class Screenshot {
 public:
  static Screenshot Capture(SDL_Renderer* renderer);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Red, green, blue and alpha of a pixel; (x, y) from the top-left corner.
  std::uint32_t PixelRGBA(int x, int y) const;
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  // Writes a PNG; throws ResourceError naming the file when it cannot.
  void SavePng(const std::filesystem::path& file) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace Platform
