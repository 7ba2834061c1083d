/*
 * Tests and strips texts by walking their UTF-8 bytes. ReplaceAll asks SpaceLength at each
 * position how many bytes to skip, and IsBlank is built on its result, so both share one
 * definition of white space.
 */
#include "commons/lang/Strings.h"

#include <cstdint>
#include <string_view>

namespace Commons::Lang {

namespace {
bool IsSpaceCodePoint(uint32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Length in bytes of the white-space character at `i`, or 0 when there is none. Malformed UTF-8 is
// never white space and is kept as it is.
size_t SpaceLength(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return IsSpaceCodePoint(b0) ? 1 : 0;
  auto continuation = [&](size_t k) {
    // The bounds test comes first, so a sequence cut off at the end of the text is never read past
    // it.
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  if ((b0 & 0xE0) == 0xC0 && continuation(1)) {
    // Joins the payload bits: C2 A0 gives (2 << 6) | 0x20 = 0xA0, a two-byte space.
    uint32_t c = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
    return IsSpaceCodePoint(c) ? 2 : 0;
  }
  if ((b0 & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
    uint32_t c = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    return IsSpaceCodePoint(c) ? 3 : 0;
  }
  // Four-byte characters end here too; no listed space lies above 0xFFFF.
  return 0;
}
}  // namespace

bool Strings::IsNullOrEmpty(OptionalText str) { return str.IsMissing() || str.View().empty(); }

bool Strings::IsNotNullOrEmpty(OptionalText str) { return !IsNullOrEmpty(str); }

bool Strings::IsBlank(OptionalText str) { return str.IsMissing() || ReplaceAll(str).empty(); }

bool Strings::IsNotBlank(OptionalText str) { return !IsBlank(str); }

std::string Strings::ReplaceAll(OptionalText str, OptionalText, OptionalText) {
  std::string_view s = str.View();
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (size_t n = SpaceLength(s, i); n > 0) {
      i += n;
    } else {
      // Copying single bytes keeps longer characters whole, since a continuation byte matches no
      // lead pattern and is copied in its turn.
      out += s[i++];
    }
  }
  return out;
}

}  // namespace Commons::Lang
