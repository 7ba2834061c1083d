#pragma once

#include <string>

namespace Commons::UI {

// An entry of the language list "i18n/locales".
class Language {
 public:
  std::string code;
  std::string label;

  Language() = default;

  template <class V>
  void Fields(V& v) {
    v("code", code);
    v("label", label);
  }
};

}  // namespace Commons::UI
