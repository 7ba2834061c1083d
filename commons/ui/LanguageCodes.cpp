/*
 * Looks up a language code by position in a fixed table, so the order of the entries must not
 * change.
 */
#include "commons/ui/LanguageCodes.h"

#include <array>
#include <string_view>

namespace Commons::UI {

namespace {
// Indexed by the platform's language number.
constexpr std::array<std::string_view, 42> kCodes = {
    "AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
    "FR", "DE", "EL", "IW", "EN", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
    "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "EN", "ZH-TW",
};
}  // namespace

std::string LanguageCodes::ISO(int systemLanguage) {
  // Valid indexes run from 0 to 41: 10 reads "EN" from the table, 42 gets it here.
  if (systemLanguage < 0 || static_cast<size_t>(systemLanguage) >= kCodes.size()) return "EN";
  return std::string(kCodes[static_cast<size_t>(systemLanguage)]);
}

}  // namespace Commons::UI
