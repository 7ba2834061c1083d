#pragma once

#include <string_view>

namespace Platform {

// Checks on UTF-8 text before it is stored in a file that must be read back.
class Utf8 {
 public:
  // True when `text` is well-formed UTF-8: no stray continuation bytes, no truncated or overlong
  // sequences, no surrogates, nothing above U+10FFFF.
  static bool IsValid(std::string_view text);
};

}  // namespace Platform
