/*
 * Copies the renderer's current target into memory as tightly packed four-byte pixels, which can
 * then be read one at a time or written out as a PNG.
 */
#include "platform/media/Screenshot.h"

#include <SDL.h>

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/PngCodec.h"

namespace Platform {

Screenshot Screenshot::Capture(SDL_Renderer* renderer) {
  Screenshot shot;
  if (SDL_GetRendererOutputSize(renderer, &shot.width_, &shot.height_) != 0)
    throw ResourceError(std::string("cannot read the frame size: ") + SDL_GetError());
  // Widened before multiplying, so the byte count is not computed in int.
  shot.bytes_.resize(static_cast<std::size_t>(shot.width_) * static_cast<std::size_t>(shot.height_) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.bytes_.data(), shot.width_ * 4) != 0)
    throw ResourceError(std::string("cannot read the frame's pixels: ") + SDL_GetError());
  return shot;
}

std::uint32_t Screenshot::PixelRGBA(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw ArgumentError("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the frame");
  // Rows have no padding: in a frame 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p =
      &bytes_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  // Shifts put red in the top byte whatever the machine's byte order: bytes 0x11, 0x22, 0x33, 0x44
  // give 0x11223344.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

void Screenshot::SavePng(const std::filesystem::path& file) const {
  if (!PngCodec::Encode(file, bytes_.data(), width_, height_, width_ * 4))
    throw ResourceError("cannot save " + file.string());
}

}  // namespace Platform
