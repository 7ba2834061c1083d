#pragma once

#include <SDL.h>

namespace Platform {

// One colour blended over part of a 32-bit surface whose red is bits 16-23 (XRGB or ARGB, what
// SDL's software renderer draws the window into), giving exactly the pixels of SDL's own blended
// fill, four pixels at a time where the processor allows. SDL's fill works a pixel at a time: a
// screen-wide shade (a dialog's, a fade's) cost as much as the rest of the frame.
class BlendFill {
 public:
  // Whether surfaces of this format can be filled here.
  static bool Handles(const SDL_PixelFormat& format);
  // `rect` is clipped to the surface; a format Handles turns down is left alone.
  static void Fill(SDL_Surface& target, SDL_Rect rect, SDL_Color color);
};

}  // namespace Platform
