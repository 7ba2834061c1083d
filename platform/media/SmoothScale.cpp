#include "platform/media/SmoothScale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

namespace {
// SDL's fixed point: 16 bits of fraction, blended with 7.
constexpr int kOne = 1 << 16;
constexpr std::uint32_t kFull = 1 << 7;

#if !defined(__SSE2__)
std::uint32_t Word(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Channels 0 and 2 (or 1 and 3, `shift` 8) of a pixel in the two halves of one number, with room
// for the sums below.
std::uint64_t Spread(std::uint32_t pixel, int shift) {
  pixel >>= shift;
  return (pixel & 0xFF) | (std::uint64_t{(pixel >> 16) & 0xFF} << 32);
}

// One target pixel from the near and far pixels of the top and bottom rows, two channels at a time.
std::uint32_t Blend(const std::uint8_t* topNear, const std::uint8_t* topFar, const std::uint8_t* bottomNear,
                    const std::uint8_t* bottomFar, std::uint32_t up, std::uint32_t down, std::uint32_t left,
                    std::uint32_t right) {
  const std::uint32_t a = Word(topNear), b = Word(topFar), d = Word(bottomNear), e = Word(bottomFar);
  std::uint32_t out = 0;
  for (int shift : {0, 8}) {
    const std::uint64_t nearColumn = up * Spread(a, shift) + down * Spread(d, shift);
    const std::uint64_t farColumn = up * Spread(b, shift) + down * Spread(e, shift);
    const std::uint64_t mixed = (left * nearColumn + right * farColumn) >> 14;
    out |= static_cast<std::uint32_t>(((mixed & 0xFF) | ((mixed >> 16) & 0xFF0000)) << shift);
  }
  return out;
}
#endif
}  // namespace

std::vector<SmoothScale::Tap> SmoothScale::Taps(int from, int to, bool flip) {
  // The centre of each target pixel, in source pixels, as SDL rounds it.
  const int step = static_cast<int>((static_cast<std::int64_t>(from) << 16) / to);
  const int half = static_cast<int>((static_cast<std::int64_t>(step) * (kOne / 2 & 0xFFFF) + 0x8000) >> 16);
  std::vector<Tap> taps(static_cast<std::size_t>(to));
  int at = half - kOne / 2;
  for (int i = 0; i < to; ++i, at += step) {
    Tap& tap = taps[static_cast<std::size_t>(i)];
    const int index = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
    if (from == 1 || at < 0) {
      tap = {0, std::min(1, from - 1), 0};  // before the first centre: the first pixel
    } else if (index > from - 2) {
      tap = {from - 2, from - 1, kFull};  // past the last centre: the last pixel
    } else {
      tap = {index, index + 1, (static_cast<std::uint32_t>(at) >> 9) & (kFull - 1)};
    }
  }
  if (flip) std::reverse(taps.begin(), taps.end());
  return taps;
}

SmoothScale::SmoothScale(const std::uint8_t* source, int pitch, int width, int height, int toWidth, int toHeight,
                         bool flipX, bool flipY)
    : source_(source), pitch_(pitch), columns_(Taps(width, toWidth, flipX)), rows_(Taps(height, toHeight, flipY)) {}

bool SmoothScale::Handles(int width) { return width >= 2; }

void SmoothScale::Rows(std::uint8_t* out, int outPitch, int first, int end) const {
  for (int y = first; y < end; ++y) {
    const Tap& r = rows_[static_cast<std::size_t>(y)];
    const std::uint8_t* top = source_ + static_cast<std::ptrdiff_t>(r.near) * pitch_;
    const std::uint8_t* bottom = source_ + static_cast<std::ptrdiff_t>(r.far) * pitch_;
    auto* pixel = out + static_cast<std::ptrdiff_t>(y) * outPitch;
    const std::uint32_t down = r.weight, up = kFull - r.weight;
    // Down the columns, then across, rounded down once: SDL's SSE2 and NEON arithmetic.
#if defined(__SSE2__)
    // The near and far pixels side by side (two pixels wide or more): one 8-byte load per row.
    const __m128i zero = _mm_setzero_si128();
    const __m128i upWeight = _mm_set1_epi16(static_cast<short>(up));
    const __m128i downWeight = _mm_set1_epi16(static_cast<short>(down));
    for (const Tap& c : columns_) {
      const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c.near * 4)), zero);
      const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c.near * 4)), zero);
      const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(t, upWeight), _mm_mullo_epi16(b, downWeight));
      const __m128i pairs = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
      const auto right = static_cast<short>(c.weight), left = static_cast<short>(kFull - c.weight);
      const __m128i weights = _mm_set_epi16(right, left, right, left, right, left, right, left);
      const __m128i mixed = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
      const auto value =
          static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(mixed, mixed), zero)));
      std::memcpy(pixel, &value, 4);
      pixel += 4;
    }
#else
    for (const Tap& c : columns_) {
      const std::uint32_t value = Blend(top + c.near * 4, top + c.far * 4, bottom + c.near * 4, bottom + c.far * 4, up,
                                        down, kFull - c.weight, c.weight);
      std::memcpy(pixel, &value, 4);
      pixel += 4;
    }
#endif
  }
}

}  // namespace Platform
