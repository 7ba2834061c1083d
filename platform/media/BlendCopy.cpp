#include "platform/media/BlendCopy.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/media/BlendFill.h"

namespace Platform {

namespace {
constexpr std::uint32_t kTop = 0xFF000000u, kGreen = 0x0000FF00u, kRedBlue = 0x00FF00FFu;

// Red and blue trade places: ABGR8888 to XRGB8888.
constexpr std::uint32_t Swapped(std::uint32_t s) { return ((s & 0xFFu) << 16) | (s & kGreen) | ((s >> 16) & 0xFFu); }

// SDL's plain conversion: the alpha copied where the target has one, its unused byte kept otherwise.
constexpr std::uint32_t Plain(std::uint32_t s, std::uint32_t d, bool alphaTarget) {
  return Swapped(s) | ((alphaTarget ? s : d) & kTop);
}

// SDL's blend of a pixel by its alpha, its arithmetic exactly: red and blue side by side in one
// word, shifted by 8 rather than divided by 255, an opaque pixel copied whole.
constexpr std::uint32_t Blended(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t alpha = s >> 24;
  if (alpha == 0) return d;
  const std::uint32_t redBlue = ((s >> 16) & 0xFFu) | ((s & 0xFFu) << 16), green = s & kGreen;
  if (alpha == 0xFF) return kTop | green | redBlue;
  const std::uint32_t d1 = d & kRedBlue, dg = d & kGreen;
  const std::uint32_t mixedRedBlue = (d1 + ((redBlue - d1) * alpha >> 8)) & kRedBlue;
  const std::uint32_t mixedGreen = (dg + ((green - dg) * alpha >> 8)) & kGreen;
  const std::uint32_t mixedAlpha = alpha + ((d >> 24) * (alpha ^ 0xFFu) >> 8);
  return mixedRedBlue | mixedGreen | (mixedAlpha << 24);
}

#if defined(__SSE2__)
__m128i Mask(std::uint32_t bits) { return _mm_set1_epi32(static_cast<int>(bits)); }

__m128i SwappedFour(__m128i s) {
  const __m128i low = Mask(0xFFu);
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(s, Mask(kGreen)), _mm_and_si128(_mm_srli_epi32(s, 16), low)),
                      _mm_slli_epi32(_mm_and_si128(s, low), 16));
}

// x * a modulo 2^32 in each lane, for a <= 255 in both halves of the lane's multiplier: SSE2 has
// no 32-bit multiply, so the two 16-bit halves are multiplied and the low half's carry added.
__m128i Times(__m128i x, __m128i a) {
  return _mm_add_epi32(_mm_mullo_epi16(x, a), _mm_slli_epi32(_mm_mulhi_epu16(x, a), 16));
}

__m128i BlendedFour(__m128i s, __m128i d) {
  const __m128i low = Mask(0xFFu), redBlueMask = Mask(kRedBlue), greenMask = Mask(kGreen);
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const __m128i multiplier = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  const __m128i redBlue =
      _mm_or_si128(_mm_and_si128(_mm_srli_epi32(s, 16), low), _mm_slli_epi32(_mm_and_si128(s, low), 16));
  const __m128i green = _mm_and_si128(s, greenMask);
  const __m128i d1 = _mm_and_si128(d, redBlueMask), dg = _mm_and_si128(d, greenMask);
  const __m128i mixedRedBlue =
      _mm_and_si128(_mm_add_epi32(d1, _mm_srli_epi32(Times(_mm_sub_epi32(redBlue, d1), multiplier), 8)), redBlueMask);
  const __m128i mixedGreen =
      _mm_and_si128(_mm_add_epi32(dg, _mm_srli_epi32(Times(_mm_sub_epi32(green, dg), multiplier), 8)), greenMask);
  // Both below 256, in the low half of each lane: a 16-bit product is the whole product.
  const __m128i mixedAlpha =
      _mm_add_epi32(alpha, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(d, 24), _mm_xor_si128(alpha, low)), 8));
  const __m128i mixed = _mm_or_si128(_mm_or_si128(mixedRedBlue, mixedGreen), _mm_slli_epi32(mixedAlpha, 24));
  const __m128i opaque = _mm_or_si128(_mm_or_si128(Mask(kTop), green), redBlue);
  const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128()), full = _mm_cmpeq_epi32(alpha, low);
  const __m128i shown = _mm_or_si128(_mm_and_si128(full, opaque), _mm_andnot_si128(full, mixed));
  return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, shown));
}
#endif

void Row(std::uint32_t* out, const std::uint8_t* in, int count, bool blend, bool alphaTarget) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 4));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    __m128i result;
    if (blend)
      result = BlendedFour(s, d);
    else
      result = _mm_or_si128(SwappedFour(s), _mm_and_si128(alphaTarget ? s : d, Mask(kTop)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
  }
#endif
  for (; i < count; ++i) {
    std::uint32_t s;
    std::memcpy(&s, in + i * 4, 4);
    out[i] = blend ? Blended(s, out[i]) : Plain(s, out[i], alphaTarget);
  }
}
}  // namespace

// The surfaces the blended fills draw into: the software renderer's window.
bool BlendCopy::Handles(const SDL_PixelFormat& target) { return BlendFill::Handles(target); }

void BlendCopy::Copy(SDL_Surface& target, const Picture& picture, SDL_Point at, SDL_Rect clip, bool blend) {
  if (!target.format || !Handles(*target.format) || !picture.pixels) return;
  const SDL_Rect bounds{0, 0, target.w, target.h}, placed{at.x, at.y, picture.w, picture.h};
  SDL_Rect inside, area;
  if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&placed, &inside, &area)) return;
  const bool alphaTarget = target.format->Amask != 0;
  const bool locked = SDL_MUSTLOCK(&target);
  if (locked && SDL_LockSurface(&target) != 0) return;
  auto* rows = static_cast<std::uint8_t*>(target.pixels);
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * target.pitch) + area.x;
    const std::uint8_t* in = picture.pixels + static_cast<std::ptrdiff_t>(y - at.y) * picture.pitch +
                             static_cast<std::ptrdiff_t>(area.x - at.x) * 4;
    Row(out, in, area.w, blend, alphaTarget);
  }
  if (locked) SDL_UnlockSurface(&target);
}

}  // namespace Platform
