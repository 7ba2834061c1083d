/*
 * Shrinks a rectangle by the edge strip that a second one hides; one call trims at most one edge,
 * tested in the order top, bottom, left, right.
 */
#include "platform/media/Occlusion.h"

#include <algorithm>

namespace Platform {

void TrimCovered(SDL_Rect& rect, const SDL_Rect& cover) {
  const bool across = cover.x <= rect.x && cover.x + cover.w >= rect.x + rect.w;
  const bool down = cover.y <= rect.y && cover.y + cover.h >= rect.y + rect.h;
  if (across && cover.y <= rect.y && cover.y + cover.h > rect.y) {  // the top
    const int bottom = rect.y + rect.h;
    // A rect from 10 to 30 under a cover from 0 to 15 becomes 15 to 30; min leaves height 0 when
    // the cover reaches past the bottom.
    rect.y = std::min(bottom, cover.y + cover.h);
    rect.h = bottom - rect.y;
  } else if (across && cover.y < rect.y + rect.h && cover.y + cover.h >= rect.y + rect.h) {  // the bottom
    rect.h = std::max(0, cover.y - rect.y);
  } else if (down && cover.x <= rect.x && cover.x + cover.w > rect.x) {  // the left
    const int right = rect.x + rect.w;
    rect.x = std::min(right, cover.x + cover.w);
    rect.w = right - rect.x;
  } else if (down && cover.x < rect.x + rect.w && cover.x + cover.w >= rect.x + rect.w) {  // the right
    rect.w = std::max(0, cover.x - rect.x);
  }
}

}  // namespace Platform
