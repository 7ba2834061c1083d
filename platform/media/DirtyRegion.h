#pragma once

#include <vector>

#include <SDL_rect.h>

#include "platform/media/DrawCommand.h"

namespace Platform {

// The parts of the screen that differ between two recorded frames, as a few rectangles: every
// step that changed, appeared or went counts with its old and its new place. Overlapping
// rectangles are merged, and so are the closest ones past a handful; a region that covers most of
// the screen becomes the whole screen.
class DirtyRegion {
 public:
  static constexpr std::size_t kMaxRects = 8;

  explicit DirtyRegion(SDL_Rect screen) : screen_(screen) {}

  static DirtyRegion Between(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                             SDL_Rect screen);

  void Add(SDL_Rect rect);
  void AddAll() { rects_ = {screen_}; }
  bool Empty() const { return rects_.empty(); }
  const std::vector<SDL_Rect>& Rects() const { return rects_; }

 private:
  SDL_Rect screen_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace Platform
