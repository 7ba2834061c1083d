#pragma once

#include <SDL_rect.h>

namespace Platform {

// Takes off `rect` the strip at one of its edges that `cover` covers from side to side (all of it
// when `cover` holds it whole): what an opaque step drawn later hides need not be drawn first.
// Pixels `cover` does not hide always stay in `rect`; a cover in the middle changes nothing.
void TrimCovered(SDL_Rect& rect, const SDL_Rect& cover);

}  // namespace Platform
