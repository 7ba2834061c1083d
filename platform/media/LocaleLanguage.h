#pragma once

#include <string_view>

namespace Platform {

// The device language number (the language table of LanguageCodes) from a system locale.
class LocaleLanguage {
 public:
  static constexpr int kUnknown = 42;

  // `language` is an ISO 639 code ("de", "zh", "pt"), `country` an optional region or script
  // ("TW", "Hant", "CN"); letter case is ignored. Unknown languages give kUnknown.
  static int FromCodes(std::string_view language, std::string_view country = {});
  // A POSIX locale name as found in LANG: "de_DE.UTF-8", "zh_TW", "pt-BR"; "C" and "POSIX" are
  // not languages.
  static int FromLocaleName(std::string_view locale);
  // The system's preferred language: SDL's preferred locales first, then LC_ALL, LC_MESSAGES and
  // LANG.
  static int FromSystem();
};

}  // namespace Platform
