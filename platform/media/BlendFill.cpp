/*
 * Blends one colour over a clipped rectangle of a surface, in place. Fill works out once the
 * values that are the same for the whole rectangle, then passes them row by row to Row. Row takes
 * four pixels at a time under SSE2 and leaves the remaining pixels to Blend::Pixel. Both paths
 * must round alike, or the last pixels of a row would differ in shade from their neighbours.
 */
#include "platform/media/BlendFill.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

namespace {
// SDL's x * y / 255 with x, y <= 255, which is exactly (v + 1 + (v >> 8)) >> 8 for v = x * y.
constexpr unsigned Mul(unsigned x, unsigned y) { return x * y / 255; }

// A channel becomes Mul(255 - alpha, old) + Mul(colour, alpha). White at alpha 128 over 100 gives
// 12700 / 255 = 49, plus 128, so 177. The two terms cannot exceed 255 - alpha and alpha, so the
// sum fits its byte and never carries into the next channel.
struct Blend {
  unsigned inverse;     // 255 - alpha
  unsigned r, g, b, a;  // the colour times its alpha, and the alpha
  std::uint32_t keep;   // the bits written: without alpha, the unused byte is cleared
  std::uint32_t Pixel(std::uint32_t d) const {
    const unsigned dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
    return (((Mul(inverse, da) + a) << 24) | ((Mul(inverse, dr) + r) << 16) | ((Mul(inverse, dg) + g) << 8) |
            (Mul(inverse, db) + b)) &
           keep;
  }
};

void Row(std::uint32_t* pixels, int count, const Blend& blend) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each channel in 16 bits: bytes B, G, R, A/X in memory.
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(blend.inverse));
  const auto b = static_cast<short>(blend.b), g = static_cast<short>(blend.g), r = static_cast<short>(blend.r),
             a = static_cast<short>(blend.a);
  const __m128i add = _mm_setr_epi16(b, g, r, a, b, g, r, a);
  const __m128i keep = _mm_set1_epi32(static_cast<int>(blend.keep));
  const auto channels = [&](__m128i v) {
    // The largest product, 255 * 255 = 65025, fits 16 unsigned bits, and so does the rounding sum
    // 65025 + 1 + 254 = 65280. The shifts must therefore be logical, not arithmetic.
    v = _mm_mullo_epi16(v, inverse);
    v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    return _mm_add_epi16(v, add);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i low = channels(_mm_unpacklo_epi8(v, zero)), high = channels(_mm_unpackhi_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_and_si128(_mm_packus_epi16(low, high), keep));
  }
#endif
  for (; i < count; ++i) pixels[i] = blend.Pixel(pixels[i]);
}
}  // namespace

bool BlendFill::Handles(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000u && format.Gmask == 0x0000FF00u &&
         format.Bmask == 0x000000FFu && (format.Amask == 0 || format.Amask == 0xFF000000u);
}

void BlendFill::Fill(SDL_Surface& target, SDL_Rect rect, SDL_Color color) {
  const SDL_Rect bounds{0, 0, target.w, target.h};
  SDL_Rect area;
  if (!target.format || !Handles(*target.format) || !SDL_IntersectRect(&rect, &bounds, &area)) return;
  const bool alpha = target.format->Amask != 0;
  const Blend blend{255u - color.a,        Mul(color.r, color.a), Mul(color.g, color.a),
                    Mul(color.b, color.a), alpha ? color.a : 0u,  alpha ? 0xFFFFFFFFu : 0x00FFFFFFu};
  const bool locked = SDL_MUSTLOCK(&target);
  if (locked && SDL_LockSurface(&target) != 0) return;
  auto* rows = static_cast<std::uint8_t*>(target.pixels);
  // The pitch counts bytes, so the row is found on a byte pointer before the cast makes area.x
  // count pixels.
  for (int y = area.y; y < area.y + area.h; ++y)
    Row(reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * target.pitch) + area.x, area.w, blend);
  if (locked) SDL_UnlockSurface(&target);
}

}  // namespace Platform
