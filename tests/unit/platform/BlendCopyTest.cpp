// The picture copy against SDL's software renderer copying the same texture onto the same surface.
#include "platform/media/BlendCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "support/SamePixels.h"

using TestSupport::SamePixels;

namespace {
// Random pixels: in a few thousand, every alpha and every distance between a channel and what it
// is drawn over turn up.
void Scatter(SDL_Surface* s, unsigned seed) {
  // The same seed gives the same pixels, which is how two surfaces are made to start out equal.
  std::mt19937 random(seed);
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // being read as 32-bit pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = static_cast<std::uint32_t>(random());
  }
}
}  // namespace

// SDL draws the picture onto one surface and BlendCopy draws it onto an identical one; the two
// must then match for each format, blend mode, position and seed.
TEST(BlendCopyTest, GivesThePixelsOfSdlsCopyPlainAndBlended) {
  // 261 is 4 * 65 + 1, so one pixel is left over after the groups of four in an unclipped row.
  constexpr int kW = 261, kH = 37;
  struct Case {
    SDL_Point at;
    SDL_Rect clip;
  };
  // Rows not a whole number of four pixels; a picture hanging over every edge; a clip inside it.
  const Case cases[] = {
      {{0, 0}, {0, 0, 300, 80}}, {{-7, -3}, {0, 0, 300, 80}}, {{45, 50}, {0, 0, 300, 80}}, {{3, 2}, {10, 5, 131, 17}}};
  // With the 300 by 80 targets below, the picture at {-7, -3} loses its left and top edges, and at
  // {45, 50} it would reach x 306 and y 87, losing its right and bottom ones.
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
    for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
      for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 3; ++seed) {
          SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 300, 80, 32, format);
          SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 300, 80, 32, format);
          SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
          Scatter(theirs, seed);
          // Same seed as the other target, so any later difference comes from the copy. The
          // picture takes another seed, or its pixels would follow the same sequence as what lies
          // beneath.
          Scatter(ours, seed);
          Scatter(picture, seed + 100);
          SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
          ASSERT_NE(renderer, nullptr) << SDL_GetError();
          // The texture has the picture's own format, so the upload passes the pixels on without
          // converting them.
          SDL_Texture* texture =
              SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
          ASSERT_NE(texture, nullptr) << SDL_GetError();
          ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch), 0);
          SDL_SetTextureBlendMode(texture, mode);
          SDL_RenderSetClipRect(renderer, &c.clip);
          const SDL_Rect dest{c.at.x, c.at.y, kW, kH};
          SDL_RenderCopy(renderer, texture, nullptr, &dest);
          // SDL may queue drawing commands; without the flush the surface could be compared before
          // the copy has reached it.
          SDL_RenderFlush(renderer);

          // Copy leaves a format it does not handle untouched, so this tells an unsupported format
          // apart from wrong pixels.
          ASSERT_TRUE(Platform::BlendCopy::Handles(*ours->format));
          const Platform::BlendCopy::Picture pixels{static_cast<const std::uint8_t*>(picture->pixels), picture->pitch,
                                                    kW, kH};
          Platform::BlendCopy::Copy(*ours, pixels, c.at, c.clip, mode == SDL_BLENDMODE_BLEND);
          // An EXPECT rather than an ASSERT, so a mismatch still reaches the clean-up below and
          // the remaining cases run.
          EXPECT_TRUE(SamePixels(theirs, ours)) << SDL_GetPixelFormatName(format) << (mode ? " blended" : " plain")
                                                << " at " << c.at.x << "," << c.at.y << " seed " << seed;
          // Order matters: destroying the renderer also frees its textures, so the texture goes
          // first, and the surface the renderer draws into goes after it.
          SDL_DestroyTexture(texture);
          SDL_DestroyRenderer(renderer);
          SDL_FreeSurface(picture);
          SDL_FreeSurface(theirs);
          SDL_FreeSurface(ours);
        }
}

TEST(BlendCopyTest, LeavesAlonePicturesOutsideAndTargetsItCannotDraw) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
  // Both surfaces start in a colour unlike the white picture, so a single written pixel shows up
  // in the final loop.
  SDL_FillRect(target, nullptr, 0x00123456u);
  SDL_FillRect(other, nullptr, 0x00123456u);
  const std::uint32_t white[4 * 4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                      0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                      0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  // The pitch is 16 bytes: four pixels of four bytes each.
  const Platform::BlendCopy::Picture picture{reinterpret_cast<const std::uint8_t*>(white), 16, 4, 4};
  Platform::BlendCopy::Copy(*target, picture, {20, 0}, {0, 0, 16, 16}, false);  // beside the surface
  Platform::BlendCopy::Copy(*target, picture, {0, 0}, {8, 8, 8, 8}, false);     // beside the clip
  EXPECT_FALSE(Platform::BlendCopy::Handles(*other->format));
  // This position and clip would let the whole picture through, so only the target's format can
  // stop the copy.
  Platform::BlendCopy::Copy(*other, picture, {0, 0}, {0, 0, 16, 16}, false);
  for (const SDL_Surface* s : {target, other})
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x], 0x00123456u) << x << "," << y;
  SDL_FreeSurface(target);
  SDL_FreeSurface(other);
}
