/*
 * Turns locale names and language codes into the numbers of the language table. FromSystem asks
 * SDL first and then the environment; environment values pass through FromLocaleName, which cuts
 * them into language and region, and both paths look the language up in FromCodes. kUnknown stands
 * for a name or code that gives no language.
 */
#include "platform/media/LocaleLanguage.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Platform {

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower needs a value in the range of unsigned char; passing it a negative char would be
  // undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Entry {
  const char* code;
  int number;
};

// ISO 639 codes to the numbers of the game's language table. Old and new codes of the same
// language ("he"/"iw", "id"/"in", "nb"/"no") share a number.
constexpr std::array kLanguages{
    Entry{"af", 0},  Entry{"ar", 1},  Entry{"eu", 2},  Entry{"be", 3},  Entry{"bg", 4},  Entry{"ca", 5},
    Entry{"zh", 6},  Entry{"cs", 7},  Entry{"da", 8},  Entry{"nl", 9},  Entry{"en", 10}, Entry{"et", 11},
    Entry{"fo", 12}, Entry{"fi", 13}, Entry{"fr", 14}, Entry{"de", 15}, Entry{"el", 16}, Entry{"he", 17},
    Entry{"iw", 17}, Entry{"hu", 18}, Entry{"is", 19}, Entry{"id", 20}, Entry{"in", 20}, Entry{"it", 21},
    Entry{"ja", 22}, Entry{"ko", 23}, Entry{"lv", 24}, Entry{"lt", 25}, Entry{"no", 26}, Entry{"nb", 26},
    Entry{"nn", 26}, Entry{"pl", 27}, Entry{"pt", 28}, Entry{"ro", 29}, Entry{"ru", 30}, Entry{"sh", 31},
    Entry{"sr", 31}, Entry{"hr", 31}, Entry{"bs", 31}, Entry{"sk", 32}, Entry{"sl", 33}, Entry{"es", 34},
    Entry{"sv", 35}, Entry{"th", 36}, Entry{"tr", 37}, Entry{"uk", 38}, Entry{"vi", 39}};

// Has to stay equal to the number of "zh" in the table, or FromCodes no longer tells the two
// scripts apart.
constexpr int kChinese = 6;
constexpr int kSimplifiedChinese = 40;
constexpr int kTraditionalChinese = 41;
}  // namespace

int LocaleLanguage::FromCodes(std::string_view language, std::string_view country) {
  std::string lang = Lower(language);
  int number = kUnknown;
  for (const Entry& e : kLanguages)
    if (lang == e.code) number = e.number;
  // "zh" with "TW" gives 41 and with "CN" 40; without a region, or with one not named here, it
  // stays 6.
  if (number == kChinese && !country.empty()) {
    std::string region = Lower(country);
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return kTraditionalChinese;
    if (region == "cn" || region == "sg" || region == "hans") return kSimplifiedChinese;
  }
  return number;
}

int LocaleLanguage::FromLocaleName(std::string_view locale) {
  // Strip the encoding and modifier: "de_DE.UTF-8@euro" -> "de_DE".
  std::size_t end = locale.find_first_of(".@");
  if (end != std::string_view::npos) locale = locale.substr(0, end);
  std::size_t sep = locale.find_first_of("_-");
  std::string_view language = locale.substr(0, sep);
  std::string_view country = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
  // "zh-Hant-TW": the script decides before the region.
  std::size_t next = country.find_first_of("_-");
  if (next != std::string_view::npos) {
    std::string_view first = country.substr(0, next);
    if (first.size() == 4)
      country = first;
    else
      country = country.substr(0, next);
  }
  // "C" is too short and "POSIX" too long to be a code, so both end here.
  if (language.size() < 2 || language.size() > 3) return kUnknown;
  return FromCodes(language, country);
}

int LocaleLanguage::FromSystem() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    int number = kUnknown;
    if (locales[0].language) number = FromCodes(locales[0].language, locales[0].country ? locales[0].country : "");
    SDL_free(locales);
    // A first locale that is not in the table does not end the search: the environment is asked
    // next.
    if (number != kUnknown) return number;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides, even when its value gives kUnknown:
    // with LC_ALL=C, LANG is not read.
    if (value && *value) return FromLocaleName(value);
  }
  return kUnknown;
}

}  // namespace Platform
