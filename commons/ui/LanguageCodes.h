#pragma once

#include <string>

namespace Commons::UI {

// The platform's number for the device language turned into the upper-case code the game stores and
// names its translation files by. Every number has a code: unknown ones (and Hungarian and simplified
// Chinese, which have no translation) give "EN".
class LanguageCodes {
 public:
  static std::string ISO(int systemLanguage);
};

}  // namespace Commons::UI
