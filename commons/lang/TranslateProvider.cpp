/*
 * Keeps parsed tables by language code and answers look-ups from the preferred one first, then the
 * fallback. Both language fields are read at each call, so changing them takes effect at once.
 */
#include "commons/lang/TranslateProvider.h"

#include "platform/core/Errors.h"
#include "platform/core/RecordMapper.h"

namespace Commons::Lang {

void TranslateProvider::Translations(const std::string& ISOCode, OptionalText json) {
  if (json.View().empty()) return;
  const std::string resource = "translation table " + ISOCode;
  nlohmann::json table = Platform::RecordMapper::ParseTree(json.View(), resource);
  if (!table.is_object()) throw Platform::ResourceError(resource + ": expected an object of texts");
  // Reached only after parsing and the object check succeed, so a rejected text leaves the earlier
  // table in place.
  locales.insert_or_assign(ISOCode, std::move(table));
}

std::optional<std::string> TranslateProvider::Lookup(const std::string& ISOCode, std::string_view key) const {
  const auto table = locales.find(ISOCode);
  if (table == locales.end()) return std::nullopt;
  const auto member = table->second.find(key);
  // Absent members, and members that are not texts, count as empty.
  if (member == table->second.end() || !member->is_string()) return std::nullopt;
  std::string text = member->get<std::string>();
  // An empty text counts as untranslated, which lets Translate go on to the fallback table.
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<std::string> TranslateProvider::Translate(std::string_view key) const {
  if (auto text = Lookup(PreferredLanguage, key)) return text;
  return Lookup(FallbackLanguage, key);
}

}  // namespace Commons::Lang
