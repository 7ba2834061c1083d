#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commons/lang/OptionalText.h"

namespace Commons::Lang {

// The loaded translation tables, one flat JSON object per language code (codes compared exactly).
class TranslateProvider {
 public:
  std::string PreferredLanguage = "en";
  std::string FallbackLanguage = "en";

  TranslateProvider() = default;

  // Parses json and stores it under ISOCode, replacing an earlier table; a missing or empty text
  // stores nothing. Malformed JSON, or JSON that is not an object, is a ResourceError.
  void Translations(const std::string& ISOCode, OptionalText json);
  // The non-empty text of key in the preferred table, else in the fallback table; none otherwise.
  std::optional<std::string> Translate(std::string_view key) const;

  bool HasTable(const std::string& ISOCode) const { return locales.contains(ISOCode); }

 private:
  std::optional<std::string> Lookup(const std::string& ISOCode, std::string_view key) const;

  std::map<std::string, nlohmann::json> locales;
};

}  // namespace Commons::Lang
