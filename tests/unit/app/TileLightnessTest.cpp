// Tiles told apart without their colour: in every chapter each tile value is clearly lighter or
// darker than the next, as the rendered tiles look to full colour vision and to protanopia,
// deuteranopia and tritanopia.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/Globals.h"
#include "app/LevelDataLoader.h"
#include "platform/core/PngCodec.h"
#include "platform/core/ResourceStore.h"
#include "support/ScopedGlobals.h"

namespace {

// How each vision sees linear RGB (Machado, Oliveira and Fernandes 2009, full severity).
struct View {
  const char* name;
  std::array<std::array<double, 3>, 3> m;
};
constexpr View kViews[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Less than this between two values and a player without the hue has to look twice (CIE L*, 0 to 100).
constexpr double kLeastStep = 4;

double Linear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Lightness(const std::uint8_t* rgba, const View& view) {
  const double lin[3] = {Linear(rgba[0]), Linear(rgba[1]), Linear(rgba[2])};
  double seen[3];
  for (int i = 0; i < 3; ++i)
    seen[i] = std::clamp(view.m[i][0] * lin[0] + view.m[i][1] * lin[1] + view.m[i][2] * lin[2], 0.0, 1.0);
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// The lightness of the tile's face, away from its digits and motifs: the median over its left and
// right corners, where the face is widest.
double FaceLightness(const SDL_Surface& tile, const View& view) {
  std::vector<double> values;
  const auto* pixels = static_cast<const std::uint8_t*>(tile.pixels);
  for (int y = tile.h * 45 / 100; y < tile.h * 55 / 100; ++y)
    for (int x = 0; x < tile.w; ++x) {
      const bool corner =
          (x >= tile.w * 8 / 100 && x < tile.w * 20 / 100) || (x >= tile.w * 80 / 100 && x < tile.w * 92 / 100);
      const std::uint8_t* p = pixels + y * tile.pitch + x * 4;
      if (corner && p[3] == 255) values.push_back(Lightness(p, view));
    }
  if (values.empty()) return -1;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

TEST(TileLightness, EachTileValueIsClearlyLighterOrDarkerThanTheNextInEveryColourVision) {
  Platform::ResourceStore store(Platform::ResourceStore::DefaultRoot());
  TestSupport::ScopedGlobals globals;
  globals.Set(&Platform::ResourceStore::SetCurrent, &store);
  const StoryData story = LevelDataLoader().Load();
  int chapters = 0;
  for (const ActData& act : story.acts)
    for (const auto& chapter : act.chapters) {
      SCOPED_TRACE(chapter->path);
      ++chapters;
      std::vector<SDL_Surface*> tiles;
      for (int value = 2; value <= 2048; value *= 2) {
        const auto file = store.Find(chapter->path + "/" + Globals::VALUES_TO_SPRITES.At(value), {".png"});
        ASSERT_TRUE(file) << value;
        std::string error;
        tiles.push_back(Platform::PngCodec::Decode(*file, error));
        ASSERT_NE(tiles.back(), nullptr) << value << ": " << error;
      }
      for (const View& view : kViews) {
        double last = FaceLightness(*tiles[0], view);
        for (std::size_t i = 1; i < tiles.size(); ++i) {
          const double now = FaceLightness(*tiles[i], view);
          EXPECT_GE(std::fabs(now - last), kLeastStep)
              << view.name << ": " << (1 << i) << " (L* " << last << ") and " << (2 << i) << " (L* " << now << ")";
          last = now;
        }
      }
      for (SDL_Surface* tile : tiles) SDL_FreeSurface(tile);
    }
  EXPECT_GE(chapters, 15);
}

}  // namespace
