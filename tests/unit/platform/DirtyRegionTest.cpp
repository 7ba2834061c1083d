/*
 * Compares lists of drawing steps and checks which parts of the screen are reported as needing to
 * be redrawn. The first test takes two whole frames through Between and compares the rectangles as
 * text; the second adds rectangles by hand to see how they are merged. Merging may cover more than
 * was changed, but must not miss any of it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/media/DirtyRegion.h"

using Platform::DirtyRegion;
using Platform::DrawCommand;

namespace {

const SDL_Rect kScreen{0, 0, 540, 960};

DrawCommand Fill(int x, int y, int w, int h, std::uint8_t r = 10) {
  DrawCommand c;
  c.dest = {x, y, w, h};
  c.r = r;
  return c;
}

// Writes each rectangle as [x,y WxH] in the region's order; an empty region gives an empty string.
std::string Describe(const DirtyRegion& region) {
  std::ostringstream out;
  for (const SDL_Rect& r : region.Rects()) out << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
  return out.str();
}

TEST(DirtyRegionTest, ChangedStepsCountWhereTheyWereAndWhereTheyAre) {
  const std::vector<DrawCommand> frame = {Fill(0, 0, 540, 960), Fill(10, 10, 20, 20), Fill(100, 100, 50, 50)};
  struct Case {
    const char* what;
    std::vector<DrawCommand> after;
    std::string rects;
  };
  auto moved = frame;
  moved[1].dest.x = 20;  // from [10,10 20x20] to [20,10 20x20]
  auto recoloured = frame;
  recoloured[2].r = 99;
  auto clipped = frame;
  // The step now shows only x 120 to 150, but it used to show from 100, so its whole old place has
  // to be redrawn.
  clipped[2].clip = SDL_Rect{120, 0, 500, 500};
  auto added = frame;
  // Inserted mid-list, this shifts the last step along by one; the expected result shows that an
  // unchanged step is still matched to itself.
  added.insert(added.begin() + 2, Fill(300, 300, 10, 10));
  auto removed = frame;
  removed.erase(removed.begin() + 1);
  auto offScreen = frame;
  offScreen[1].dest = {-50, -50, 20, 20};
  const std::vector<Case> cases = {
      {"the same frame", frame, ""},
      {"one step moved less than its width: one rectangle over both places", moved, "[10,10 30x20]"},
      {"one step recoloured", recoloured, "[100,100 50x50]"},
      {"a clip only narrows what the step can change", clipped, "[100,100 50x50]"},
      {"a step came", added, "[300,300 10x10]"},
      {"a step went", removed, "[10,10 20x20]"},
      {"moved off the screen: only where it was", offScreen, "[10,10 20x20]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Describe(DirtyRegion::Between(frame, c.after, kScreen)), c.rects);
  }
}

TEST(DirtyRegionTest, ManySmallChangesStayAFewRectanglesAndMostOfTheScreenIsAllOfIt) {
  DirtyRegion region(kScreen);
  // Six columns by five rows of 20-pixel squares, the last ending at 470, 780, so none touch and
  // all lie on the screen.
  for (int i = 0; i < 30; ++i) region.Add({(i % 6) * 90, (i / 6) * 190, 20, 20});
  EXPECT_LE(region.Rects().size(), DirtyRegion::kMaxRects);
  long long area = 0;
  for (const SDL_Rect& r : region.Rects()) {
    area += static_cast<long long>(r.w) * r.h;
    for (const SDL_Rect& other : region.Rects())
      if (&r != &other) {
        EXPECT_FALSE(SDL_HasIntersection(&r, &other)) << Describe(region);
      }
  }
  for (int i = 0; i < 30; ++i) {
    // Offset 19 is the square's last pixel; SDL counts a rectangle's right and bottom edges as
    // outside, so 20 would be too far.
    const SDL_Point corner{(i % 6) * 90 + 19, (i / 6) * 190 + 19};
    bool inside = false;
    for (const SDL_Rect& r : region.Rects()) inside = inside || SDL_PointInRect(&corner, &r);
    EXPECT_TRUE(inside) << i;
  }
  EXPECT_LT(area, 540LL * 960) << "not everything for a few small changes";

  DirtyRegion most(kScreen);
  // The two bands cover 432,000 of 518,400 pixels, about 83%, and the region is expected to become
  // the whole screen, gap included.
  most.Add({0, 0, 540, 400});
  most.Add({0, 500, 540, 400});
  EXPECT_EQ(Describe(most), "[0,0 540x960]");
}

}  // namespace
