#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace TestSupport {

// Whether two 32-bit surfaces of one size hold the same pixels, row by row (pitches may differ).
inline bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4))
      return false;
  return true;
}

}  // namespace TestSupport
