#pragma once

#include <cstdint>
#include <optional>

#include <SDL_rect.h>

struct SDL_Texture;

namespace Platform {

// One step of a recorded frame: a whole texture copied over `dest` (at its own size on the
// software renderer; a GPU stretches it), or a filled rectangle,
// in renderer pixels (y down), clipped. Every step is a plain copy or fill, so replaying it
// clipped to any part of the screen gives the same pixels there as replaying it whole.
struct DrawCommand {
  // The cache's, valid while the frame is drawn; nullptr: a fill in `color`.
  SDL_Texture* texture = nullptr;
  // What the step shows, 0 for a fill: steps compare by it, as a texture's address may be reused.
  std::uint64_t serial = 0;
  SDL_Rect dest{};
  std::uint8_t r = 255, g = 255, b = 255, a = 255;  // the fill's colour, or the texture's modulation
  bool blend = true;                                // false: the step covers its rectangle with opaque pixels
  std::optional<SDL_Rect> clip;

  // Where it can change pixels: its rectangle inside its clip.
  SDL_Rect Bounds() const {
    if (!clip) return dest;
    SDL_Rect out{};
    return SDL_IntersectRect(&dest, &*clip, &out) ? out : SDL_Rect{};
  }

  bool operator==(const DrawCommand& o) const {
    return serial == o.serial && dest.x == o.dest.x && dest.y == o.dest.y && dest.w == o.dest.w && dest.h == o.dest.h &&
           r == o.r && g == o.g && b == o.b && a == o.a && blend == o.blend && clip.has_value() == o.clip.has_value() &&
           (!clip || (clip->x == o.clip->x && clip->y == o.clip->y && clip->w == o.clip->w && clip->h == o.clip->h));
  }
};

}  // namespace Platform
