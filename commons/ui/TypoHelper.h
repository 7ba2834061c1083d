#pragma once

#include "commons/ui/Script.h"

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

class TypoHelper {
 public:
  // Gives go's text label (added when it has none) the script's font size and style, and rewrites
  // its current text: all capitals with Caps, otherwise with a capital first character.
  void ApplyFont(Platform::SceneObject& go, const Script& script) const;
};

}  // namespace Commons::UI
