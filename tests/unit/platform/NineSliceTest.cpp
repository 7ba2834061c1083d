#include "platform/media/NineSlice.h"

#include <cmath>

#include <gtest/gtest.h>

using Platform::NineSlice;
using Platform::SliceBorder;

namespace {

float Area(const std::vector<NineSlice::Patch>& patches) {
  float area = 0;
  for (const auto& p : patches) area += p.dest.w * p.dest.h;
  return area;
}

TEST(NineSliceTest, CornersKeepTheirSizeAndTheMiddleStretches) {
  // 32x32 sprite with 10-pixel borders into 200x100 at twice the sprite's pixels.
  const auto patches = NineSlice::Layout(32, 32, SliceBorder{10, 10, 10, 10}, {5, 7, 200, 100}, 2);
  ASSERT_EQ(patches.size(), 9u);
  const auto& topLeft = patches[0];
  EXPECT_EQ(topLeft.source, (NineSlice::SourceRect{0, 0, 10, 10}));
  EXPECT_EQ(topLeft.dest, (NineSlice::DestRect{5, 7, 20, 20}));
  const auto& middle = patches[4];
  EXPECT_EQ(middle.source, (NineSlice::SourceRect{10, 10, 12, 12}));
  EXPECT_EQ(middle.dest, (NineSlice::DestRect{25, 27, 160, 60}));
  const auto& bottomRight = patches[8];
  EXPECT_EQ(bottomRight.source, (NineSlice::SourceRect{22, 22, 10, 10}));
  EXPECT_EQ(bottomRight.dest, (NineSlice::DestRect{185, 87, 20, 20}));
  EXPECT_FLOAT_EQ(Area(patches), 200 * 100);
}

TEST(NineSliceTest, UnevenBordersMapTopToTheUpperRowOfTheDestination) {
  // Renderer space grows downwards, so the sprite's top border is the first row.
  const auto patches = NineSlice::Layout(40, 40, SliceBorder{4, 12, 8, 2}, {0, 0, 100, 100}, 1);
  ASSERT_EQ(patches.size(), 9u);
  EXPECT_EQ(patches[0].source, (NineSlice::SourceRect{0, 0, 4, 12}));
  EXPECT_EQ(patches[0].dest, (NineSlice::DestRect{0, 0, 4, 12}));
  EXPECT_EQ(patches[8].source, (NineSlice::SourceRect{32, 38, 8, 2}));
  EXPECT_EQ(patches[8].dest, (NineSlice::DestRect{92, 98, 8, 2}));
}

TEST(NineSliceTest, FractionalRectanglesGiveWholePixelPatchesThatMeetWithoutSeams) {
  const auto patches = NineSlice::Layout(32, 32, SliceBorder{10, 10, 10, 10}, {10.3f, 20.6f, 100.5f, 50.2f}, 1.4f);
  ASSERT_EQ(patches.size(), 9u);
  for (std::size_t i = 0; i < patches.size(); ++i) {
    const auto& d = patches[i].dest;
    EXPECT_EQ(d.x, std::round(d.x)) << i;
    EXPECT_EQ(d.y, std::round(d.y)) << i;
    if (i % 3 != 2) {
      EXPECT_EQ(d.x + d.w, patches[i + 1].dest.x) << "columns meet, patch " << i;
    }
    if (i < 6) {
      EXPECT_EQ(d.y + d.h, patches[i + 3].dest.y) << "rows meet, patch " << i;
    }
  }
  EXPECT_EQ(patches[0].dest, (NineSlice::DestRect{10, 21, 14, 14}));
  EXPECT_EQ(patches[8].dest.x + patches[8].dest.w, 111) << "10.3 + 100.5 rounds to 111";
}

TEST(NineSliceTest, EdgeCases) {
  struct Case {
    const char* what;
    SliceBorder border;
    NineSlice::DestRect dest;
    std::size_t patches;
    NineSlice::DestRect firstDest;
    float area;
  };
  const Case cases[] = {
      // Too narrow for both borders: they shrink in proportion and the middle column vanishes.
      {"narrower than the borders", {10, 10, 10, 10}, {0, 0, 10, 100}, 6, {0, 0, 5, 10}, 10 * 100},
      // A sprite that is all border has no middle to stretch: the middle stays empty.
      {"borders cover the sprite", {16, 16, 16, 16}, {0, 0, 64, 64}, 4, {0, 0, 16, 16}, 4 * 16 * 16},
      // Only a left border: two columns, one row.
      {"one border", {8, 0, 0, 0}, {0, 0, 50, 20}, 2, {0, 0, 8, 20}, 50 * 20},
      // Borders larger than the sprite are clamped to it: the whole sprite is the left border.
      {"oversized borders", {50, 0, 50, 0}, {0, 0, 64, 10}, 1, {0, 0, 32, 10}, 32 * 10},
      {"empty destination", {10, 10, 10, 10}, {3, 3, 0, 0}, 0, {}, 0},
  };
  for (const Case& c : cases) {
    const auto patches = NineSlice::Layout(32, 32, c.border, c.dest, 1);
    ASSERT_EQ(patches.size(), c.patches) << c.what;
    if (!patches.empty()) {
      EXPECT_EQ(patches[0].dest, c.firstDest) << c.what;
    }
    EXPECT_NEAR(Area(patches), c.area, 1e-3) << c.what;
  }
}

}  // namespace
