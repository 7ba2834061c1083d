/*
 * Parses six-digit hexadecimal text into colour channels from 0 to 1 and derives variants of a
 * colour. HEXToRGB checks the length, Channel joins two digits and HexDigit rejects bad
 * characters.
 */
#include "commons/ui/ColorHelper.h"

#include <string>

#include "platform/core/Errors.h"

namespace Commons::UI {

namespace {
int HexDigit(char c, std::string_view hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw Platform::FormatError("\"" + std::string(hex) + "\" is not a hexadecimal colour");
}

float Channel(std::string_view hex, std::size_t at) {
  // The high digit comes first: "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
  const int value = HexDigit(hex[at], hex) * 16 + HexDigit(hex[at + 1], hex);
  return static_cast<float>(value) / 255.0f;
}
}  // namespace

Platform::Color ColorHelper::HEXToRGB(std::string_view hex) {
  // Must precede the Channel calls, which index the text without a bounds check.
  if (hex.size() != 6) throw Platform::ArgumentError("Length must be equal to 6");
  return {Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), 1.0f};
}

Platform::Color ColorHelper::ContrastRatio(Platform::Color color, float k) {
  // Nothing is clamped, so a k above 1 can push a channel past 1.
  return {color.r * k, color.g * k, color.b * k, 1.0f};
}

Platform::Color ColorHelper::TransparencyRatio(Platform::Color color, float k) {
  return {color.r, color.g, color.b, k};
}

}  // namespace Commons::UI
