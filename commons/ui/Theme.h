#pragma once

#include "platform/core/Math.h"

namespace Commons::UI {

// The five colours of a colour theme.
class Theme {
 public:
  Platform::Color Text;
  Platform::Color Background;
  Platform::Color Warning;
  Platform::Color Primary;
  Platform::Color Accent;

  Theme() = default;
};

}  // namespace Commons::UI
