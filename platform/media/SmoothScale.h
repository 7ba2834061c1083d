#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// Smooth (bilinear) scaling of 32-bit pixels, channel by channel, giving exactly the pixels of
// SDL's own smooth stretch on x86 and ARM (its SIMD arithmetic), so that a copy made here looks
// like the renderer drawing the picture scaled. Any band of rows can be made on its own, so several threads can share a
// large picture; mirroring is part of the mapping, so a band is made mirrored too.
class SmoothScale {
 public:
  // Whether pictures this wide can be scaled here: two pixels or more (SDL's stretch reads past a
  // single column).
  static bool Handles(int width);
  // `source` points at the first pixel of the part to scale, `pitch` bytes a row.
  SmoothScale(const std::uint8_t* source, int pitch, int width, int height, int toWidth, int toHeight,
              bool flipX = false, bool flipY = false);
  // Rows [first, end) of the scaled picture, into `out` (its row 0 is the picture's row 0).
  void Rows(std::uint8_t* out, int outPitch, int first, int end) const;

 private:
  struct Tap {
    int near = 0, far = 0;     // the two source pixels (columns) or rows blended
    std::uint32_t weight = 0;  // of the far one, out of 128
  };
  static std::vector<Tap> Taps(int from, int to, bool flip);

  const std::uint8_t* source_;
  int pitch_;
  std::vector<Tap> columns_, rows_;
};

}  // namespace Platform
