#pragma once

#include <string_view>

#include "commons/ui/Script.h"

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

class TypoHelper {
 public:
  // Gives go's text label (added when it has none) the script's font size and style, and rewrites
  // its current text: all capitals with Caps, otherwise with a capital first character, cased by
  // the rules of `language` (a language code; empty for none in particular).
  void ApplyFont(Platform::SceneObject& go, const Script& script, std::string_view language = {}) const;
};

}  // namespace Commons::UI
