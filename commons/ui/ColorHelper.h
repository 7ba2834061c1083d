#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace Commons::UI {

class ColorHelper {
 public:
  // Six hexadecimal digits "RRGGBB" (either case, no '#'), alpha 1. ArgumentError "Length must be
  // equal to 6" for any other length, FormatError for a pair that is not hexadecimal.
  static Platform::Color HEXToRGB(std::string_view hex);
  // Red, green and blue times k; alpha becomes 1.
  static Platform::Color ContrastRatio(Platform::Color color, float ContrastRatio);
  // The same colour with alpha k.
  static Platform::Color TransparencyRatio(Platform::Color color, float TransparencyRatio);
};

}  // namespace Commons::UI
