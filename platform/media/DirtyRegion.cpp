/*
 * Works out which screen rectangles must be redrawn to get from one recorded frame to the next.
 * Between pairs up the two command lists and feeds the old and new bounds of differing steps to
 * Add. Add clips them and keeps the stored rectangles disjoint and few.
 */
#include "platform/media/DirtyRegion.h"

#include <algorithm>
#include <limits>

namespace Platform {

namespace {
// Widened before multiplying, so that large rectangles do not overflow int.
long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  SDL_UnionRect(&a, &b, &out);
  return out;
}
}  // namespace

DirtyRegion DirtyRegion::Between(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                 SDL_Rect screen) {
  DirtyRegion region(screen);
  if (before.size() == after.size()) {
    for (std::size_t i = 0; i < after.size(); ++i)
      if (!(before[i] == after[i])) {
        region.Add(before[i].Bounds());
        region.Add(after[i].Bounds());
      }
    return region;
  }
  // Steps came or went: what lies between the common start and the common end changed.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  // Subtracting head stops the common end from reaching into the common start. With before = A, A
  // and after = A, head is 1 and tail stays 0, so the second A of before is still added.
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  for (std::size_t i = head; i < before.size() - tail; ++i) region.Add(before[i].Bounds());
  for (std::size_t i = head; i < after.size() - tail; ++i) region.Add(after[i].Bounds());
  return region;
}

void DirtyRegion::Add(SDL_Rect rect) {
  SDL_Rect r{};
  if (!SDL_IntersectRect(&rect, &screen_, &r)) return;
  // Absorb every rectangle it meets, growing as it goes.
  for (bool merged = true; merged;) {
    // Start over after a merge: the erase invalidated the iterator, and the grown rectangle may
    // now meet ones already passed.
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it)
      if (SDL_HasIntersection(&*it, &r)) {
        r = Union(*it, r);
        rects_.erase(it);
        merged = true;
        break;
      }
  }
  rects_.push_back(r);
  while (rects_.size() > kMaxRects) {
    // Merge the pair whose union adds the least area.
    std::size_t bestA = 0, bestB = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < rects_.size(); ++a)
      for (std::size_t b = a + 1; b < rects_.size(); ++b) {
        const long long growth = Area(Union(rects_[a], rects_[b])) - Area(rects_[a]) - Area(rects_[b]);
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestA = a;
          bestB = b;
        }
      }
    const SDL_Rect joined = Union(rects_[bestA], rects_[bestB]);
    // bestB is the larger index, so erasing it first leaves bestA valid.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    // Two rectangles went and at most one comes back, so the recursion ends. It goes through Add
    // because the union may overlap others, and that call also does the coverage check below.
    Add(joined);
    return;
  }
  long long total = 0;
  for (const SDL_Rect& each : rects_) total += Area(each);
  // The stored rectangles do not overlap, so their areas add up without counting a pixel twice. On
  // a 540 x 960 screen the limit is 345600 of 518400 pixels.
  if (total * 3 > Area(screen_) * 2) AddAll();  // mostly everything: one rectangle draws it faster
}

}  // namespace Platform
