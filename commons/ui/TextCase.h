#pragma once

#include <string>
#include <string_view>

namespace Commons::UI {

// Upper-casing of UTF-8 texts for captions. Covers ASCII and the Latin letters of the game's
// languages (U+00C0 to U+017F: French, German, Spanish, Italian, Portuguese, Dutch, Polish...);
// other characters and malformed bytes pass through unchanged.
class TextCase {
 public:
  static std::string ToUpper(std::string_view text);
  // The first character upper-cased, the rest unchanged.
  static std::string CapitalizeFirst(std::string_view text);
};

}  // namespace Commons::UI
