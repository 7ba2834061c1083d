#pragma once

#include <string>

#include "commons/lang/OptionalText.h"

namespace Commons::Lang {

// Checks on texts that may be missing. White space is the ASCII blanks and the Unicode space
// characters (no-break space, ideographic space and the like) in UTF-8.
class Strings {
 public:
  static bool IsNullOrEmpty(OptionalText str);
  static bool IsNotNullOrEmpty(OptionalText str);
  // Missing, or nothing left once all white space is removed.
  static bool IsBlank(OptionalText str);
  static bool IsNotBlank(OptionalText str);
  // `str` with every run of white space removed; a missing text gives "". The other two arguments
  // are accepted for callers written against the older signature and have no effect.
  static std::string ReplaceAll(OptionalText str, OptionalText oldChar = {}, OptionalText newChar = {});
};

}  // namespace Commons::Lang
