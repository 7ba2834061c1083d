// The blended fill against SDL's software renderer filling the same surface.
#include "platform/media/BlendFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/SamePixels.h"

using TestSupport::SamePixels;

namespace {
// Every value of every channel somewhere in the first 256 pixels of each row.
SDL_Surface* Pattern(Uint32 format, int w, int h) {
  // Red rises with v, green falls, and blue and the top byte step by 7 and 13; odd steps reach all
  // 256 values within 256 pixels. Pixel x = 1, y = 0 is 0x0D01FE07. The 31 shifts each row so that
  // neighbours differ.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const unsigned v = static_cast<unsigned>(x + y * 31);
      row[x] = ((v * 13 & 0xFF) << 24) | ((v & 0xFF) << 16) | ((255 - (v & 0xFF)) << 8) | (v * 7 & 0xFF);
    }
  }
  return s;
}
}  // namespace

// The surfaces are not reset between fills, so each fill blends over the result of the last. That
// widens the range of pixels tried, and it is why a mismatch stops the test at once: later
// comparisons would only repeat it.
TEST(BlendFillTest, GivesThePixelsOfSdlsBlendedFillForEveryAlpha) {
  const SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {128, 64, 200, 0}, {17, 250, 3, 0}};
  // A rect whose rows are not a whole number of four pixels, one clipped by the surface's edges.
  const SDL_Rect rects[] = {{1, 1, 257, 2}, {-5, -1, 400, 9}};
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    SDL_Surface* theirs = Pattern(format, 263, 4);
    SDL_Surface* ours = Pattern(format, 263, 4);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    ASSERT_TRUE(Platform::BlendFill::Handles(*ours->format));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& rect : rects)
      for (SDL_Color colour : colours)
        for (int a = 0; a <= 255; ++a) {
          // Replaces the placeholder 0 in the colour table, so each colour runs through the full
          // alpha range.
          colour.a = static_cast<Uint8>(a);
          SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
          SDL_RenderFillRect(renderer, &rect);
          // Makes SDL carry out any queued fill before the surfaces are compared.
          SDL_RenderFlush(renderer);
          // Gets the same unclipped rect as SDL, so Fill has to cut it to the surface itself.
          Platform::BlendFill::Fill(*ours, rect, colour);
          ASSERT_TRUE(SamePixels(theirs, ours))
              << SDL_GetPixelFormatName(format) << " colour " << int(colour.r) << "," << int(colour.g) << ","
              << int(colour.b) << " alpha " << a << " rect x " << rect.x;
        }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
  }
}

TEST(BlendFillTest, LeavesFormatsItDoesNotKnowAlone) {
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 2, 32, format);
    EXPECT_FALSE(Platform::BlendFill::Handles(*s->format)) << SDL_GetPixelFormatName(format);
    // The two formats differ in bytes per pixel, so the snapshot is taken and compared as raw
    // bytes, row padding included.
    std::vector<std::uint8_t> before(static_cast<std::uint8_t*>(s->pixels),
                                     static_cast<std::uint8_t*>(s->pixels) + s->pitch * s->h);
    Platform::BlendFill::Fill(*s, {0, 0, 8, 2}, {255, 0, 0, 128});
    EXPECT_EQ(std::memcmp(before.data(), s->pixels, before.size()), 0) << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(s);
  }
}
