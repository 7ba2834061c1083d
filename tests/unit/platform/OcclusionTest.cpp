// What an opaque step drawn later hides.
#include "platform/media/Occlusion.h"

#include <gtest/gtest.h>

namespace {
// Half-open on the right and bottom, so a rectangle with zero width or height holds no pixel.
bool Inside(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }
}  // namespace

TEST(OcclusionTest, ACardHidesAllOfItsShadowButTheStripsThatShow) {
  SDL_Rect shadow{45, 192, 450, 540};
  Platform::TrimCovered(shadow, {45, 186, 450, 540});  // the card, 6 pixels higher
  // The shadow covers rows 192 to 731 and the card rows 186 to 725, which leaves the 6 rows from
  // 726.
  EXPECT_EQ(shadow.y, 726);
  EXPECT_EQ(shadow.h, 6);
  // Columns 30 to 44 show beside the card as well as the rows below it. That L shape fits no
  // smaller rectangle, so nothing can be cut.
  SDL_Rect beside{30, 192, 450, 540};
  Platform::TrimCovered(beside, {45, 186, 450, 540});  // not side to side: left as it is
  EXPECT_EQ(beside.w, 450);
  EXPECT_EQ(beside.h, 540);
}

TEST(OcclusionTest, EveryPixelTheCoverDoesNotHideStaysAndNoneOutsideIsAdded) {
  // Every rectangle and cover on a small grid.
  for (int rx = 0; rx < 4; ++rx)
    for (int ry = 0; ry < 4; ++ry)
      for (int rw = 1; rw < 4; ++rw)
        for (int rh = 1; rh < 4; ++rh)
          for (int cx = -1; cx < 6; ++cx)
            for (int cy = -1; cy < 6; ++cy)
              for (int cw = 0; cw < 6; ++cw)
                for (int ch = 0; ch < 6; ++ch) {
                  const SDL_Rect rect{rx, ry, rw, rh}, cover{cx, cy, cw, ch};
                  SDL_Rect trimmed = rect;
                  Platform::TrimCovered(trimmed, cover);
                  // Rectangles end at 6 at the latest, so this range also probes a margin around
                  // each of them.
                  for (int x = -1; x < 8; ++x)
                    for (int y = -1; y < 8; ++y) {
                      // A fully hidden rectangle may come back without a positive size, which
                      // counts as keeping nothing.
                      const bool kept = trimmed.w > 0 && trimmed.h > 0 && Inside(trimmed, x, y);
                      const bool shows = Inside(rect, x, y) && !Inside(cover, x, y);
                      ASSERT_TRUE(!shows || kept) << "a pixel that shows was left out at " << x << "," << y;
                      ASSERT_TRUE(Inside(rect, x, y) || !kept) << "a pixel was added at " << x << "," << y;
                    }
                }
}
