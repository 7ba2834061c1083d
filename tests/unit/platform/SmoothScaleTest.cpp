// The banded smooth scaling against SDL's own.
#include "platform/media/SmoothScale.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// Makes a repeatable test picture in which all four channels vary, alpha included. Each byte is
// the top byte of an unsigned product that wraps at 32 bits: x 0, y 0 and seed 1 give 0x9E3779B1
// >> 24 = 158. The caller frees the surface.
SDL_Surface* Noise(int w, int h, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  auto* p = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      p[y * s->pitch + x] = static_cast<std::uint8_t>((x * 37 + y * 101 + seed) * 2654435761u >> 24);
  return s;
}

// Copies the visible bytes row by row, because pitch may be larger than w * 4 and padding must not
// take part in a comparison.
std::vector<std::uint8_t> Rows(const SDL_Surface* s) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  return out;
}

// Flips in place. It reads from a copy, since a direct swap would read pixels already overwritten.
// The copy has no padding and is indexed by width, while the surface is indexed by pitch. In a row
// 50 wide, x 0 takes its pixel from 49.
void Mirror(SDL_Surface* s, bool flipX, bool flipY) {
  std::vector<std::uint8_t> copy = Rows(s);
  auto* p = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const int fromX = flipX ? s->w - 1 - x : x, fromY = flipY ? s->h - 1 - y : y;
      std::copy_n(&copy[static_cast<std::size_t>((fromY * s->w + fromX) * 4)], 4, p + y * s->pitch + x * 4);
    }
}
}  // namespace

TEST(SmoothScaleTest, AnyBandOfRowsHasThePixelsOfSdlsSmoothStretch) {
  struct Case {
    int w, h, toW, toH;
    bool flipX = false, flipY = false;
  };
  // Covers growing, shrinking, mixed directions, an unchanged size and a source of a single row;
  // the last three add the flips.
  const std::vector<Case> cases = {
      {540, 960, 550, 979},  // a wallpaper covering a screen
      {900, 900, 489, 489},  // the board on a small phone
      {8, 8, 979, 979},
      {64, 64, 33, 33},
      {112, 112, 54, 54},
      {7, 5, 7, 5},
      {2, 2, 7, 3},
      {9, 1, 20, 4},
      {50, 40, 120, 30, true, false},
      {50, 40, 61, 33, false, true},
      {33, 47, 90, 41, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " + std::to_string(c.toW) + "x" +
                 std::to_string(c.toH) + (c.flipX ? " flipped across" : "") + (c.flipY ? " flipped down" : ""));
    SDL_Surface* source = Noise(c.w, c.h, static_cast<unsigned>(c.w * 7 + c.toH));
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, c.toW, c.toH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SoftStretchLinear(source, nullptr, expected, nullptr), 0) << SDL_GetError();
    // SDL's stretch has no flip, so its result is mirrored afterwards. SmoothScale must match that
    // order: scaled first, then flipped.
    Mirror(expected, c.flipX, c.flipY);

    const Platform::SmoothScale scale(static_cast<const std::uint8_t*>(source->pixels), source->pitch, c.w, c.h, c.toW,
                                      c.toH, c.flipX, c.flipY);
    // Bands of 1, 3, 7, 15 and so on cover each row once: for 33 rows they are 0..1, 1..4, 4..11,
    // 11..26 and 26..33, the last cut off by min.
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, c.toW, c.toH, 32, SDL_PIXELFORMAT_RGBA32);
    // In uneven bands, as threads would share it.
    for (int first = 0, band = 1; first < c.toH; first += band, band = band * 2 + 1)
      scale.Rows(static_cast<std::uint8_t*>(made->pixels), made->pitch, first, std::min(c.toH, first + band));
    // The match must be exact to the byte, with no tolerance for rounding.
    EXPECT_EQ(Rows(made), Rows(expected));
    SDL_FreeSurface(made);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(source);
  }
}
