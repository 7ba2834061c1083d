/*
 * Builds the house ad in layers: the defaults of a new AdHouseAd, then the resource's top-level
 * members, then those of at most one translation. The language comes from the request's "hl"
 * extra; without it, or without a match, the top-level texts stay.
 */
#include "platform/media/AdHouseAd.h"

#include <nlohmann/json.hpp>

#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"
#include "platform/media/AdRequest.h"

namespace Platform {

namespace {
// Each member's current value is its own fallback, so a translation that names only "title" keeps
// the text and banner read before it.
void ReadTexts(const nlohmann::json& tree, AdHouseAd& ad) {
  if (!tree.is_object()) return;
  ad.title = tree.value("title", ad.title);
  ad.text = tree.value("text", ad.text);
  ad.banner = tree.value("banner", ad.banner);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

AdHouseAd AdHouseAd::Load(std::string_view language) {
  AdHouseAd ad;
  auto text = ResourceStore::Current().LoadText("Ads/house");
  if (!text) return ad;
  const nlohmann::json tree = RecordMapper::ParseTree(*text, "Ads/house");
  if (!tree.is_object()) return ad;
  ReadTexts(tree, ad);
  ad.sprite = tree.value("sprite", ad.sprite);

  const auto translations = tree.find("translations");
  if (translations == tree.end() || !translations->is_object() || language.empty()) return ad;
  const std::string code = Lower(language);
  // "pt-BR" tries "pt-br", then "pt". Only the language is lowered, so translation keys must be in
  // lower case to match.
  for (const std::string& tried : {code, code.substr(0, code.find_first_of("-_"))}) {
    if (const auto found = translations->find(tried); found != translations->end()) {
      ReadTexts(*found, ad);
      break;
    }
  }
  return ad;
}

AdHouseAd AdHouseAd::For(const AdRequest& request) {
  const auto language = request.Extras().find("hl");
  return Load(language == request.Extras().end() ? std::string_view() : std::string_view(language->second));
}

}  // namespace Platform
