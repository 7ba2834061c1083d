#pragma once

#include <SDL.h>

#include <cstdint>

namespace Platform {

// A picture of ABGR8888 pixels (bytes R, G, B, A) copied at its own size onto part of a 32-bit surface
// whose red is bits 16-23 (XRGB or ARGB, what SDL's software renderer draws the window into),
// giving exactly the pixels of SDL's own blit: plain, or blended by the picture's alpha. SDL
// converts such a picture a byte at a time and blends it a pixel at a time: the wallpaper and the
// board cost most of a frame's drawing. Four pixels at a time here, where the processor allows.
class BlendCopy {
 public:
  struct Picture {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
  };
  // Whether surfaces of this format can be drawn into here.
  static bool Handles(const SDL_PixelFormat& target);
  // The picture's top-left pixel lands at `at`; only what falls inside `clip` and the surface is
  // drawn. A format Handles turns down is left alone.
  static void Copy(SDL_Surface& target, const Picture& picture, SDL_Point at, SDL_Rect clip, bool blend);
};

}  // namespace Platform
