#pragma once

#include "platform/core/TextLabel.h"

namespace Commons::UI {

// One text style: what TypoHelper::ApplyFont gives a label.
class Script {
 public:
  int FontSize = 0;
  Platform::FontStyle FontStyle = Platform::FontStyle::Normal;
  // True: the whole text in capitals; false: only its first character.
  bool Caps = false;
  // Carried with the style; no styling step reads it.
  double ContrastRatio = 0;

  Script() = default;
};

}  // namespace Commons::UI
