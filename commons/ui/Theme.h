#pragma once

#include "platform/core/Math.h"

namespace Commons::UI {

// The five colours of a colour theme, and the shade its pictures are drawn in.
class Theme {
 public:
  Platform::Color Text;
  Platform::Color Background;
  Platform::Color Warning;
  Platform::Color Primary;
  Platform::Color Accent;
  // Multiplies the chapter art (wallpapers, board, panel): white leaves it as drawn.
  Platform::Color Shade = Platform::Color::White();

  Theme() = default;
};

}  // namespace Commons::UI
