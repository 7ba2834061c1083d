#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace TestSupport {

// Relative luminance of an sRGB colour, as the web's contrast guidelines define it.
inline double Luminance(Platform::Color c) {
  const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// From 1 (the same lightness) to 21 (black on white); 4.5 is the least for body text.
inline double ContrastRatio(Platform::Color a, Platform::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace TestSupport
