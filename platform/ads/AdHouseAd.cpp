/*
 * Builds the house advertisement from a JSON resource: the top-level members are filled in first,
 * then the matching translation is laid over them. A missing file quietly gives the defaults,
 * while a resource error gives them with a log entry.
 */
#include "platform/ads/AdHouseAd.h"

#include <nlohmann/json.hpp>

#include "platform/ads/AdRequest.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"

namespace Platform {

namespace {
constexpr const char* kPath = "Ads/house";

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

AdHouseAd Read(const nlohmann::json& tree, std::string_view language) {
  AdHouseAd ad;
  RecordMapper::Fill(ad, tree, kPath);
  const auto translations = tree.find("translations");
  if (translations == tree.end() || !translations->is_object() || language.empty()) return ad;
  // Only the requested code is lowered, so the keys under "translations" must be in lower case to
  // be found.
  const std::string code = Lower(language);
  // "pt-BR" tries "pt-br", then "pt". A code without a separator, such as "de", is simply tried
  // twice.
  for (const std::string& tried : {code, code.substr(0, code.find_first_of("-_"))}) {
    if (const auto found = translations->find(tried); found != translations->end()) {
      RecordMapper::Fill(ad, *found, std::string(kPath) + " translations." + tried);
      break;
    }
  }
  return ad;
}
}  // namespace

AdHouseAd AdHouseAd::Load(std::string_view language) {
  auto text = ResourceStore::Current().LoadText(kPath);
  if (!text) return {};
  // A damaged advertisement shows the default one: an ad must never stop the game. It is read at
  // every showing, so the same fault is logged once.
  try {
    return Read(RecordMapper::ParseTree(*text, kPath), language);
  } catch (const ResourceError& e) {
    // Holds only the latest message, so a different fault is logged again.
    static std::string logged;
    if (logged != e.what()) {
      logged = e.what();
      Log::Error(logged + "; showing the default advertisement");
    }
    return {};
  }
}

AdHouseAd AdHouseAd::For(const AdRequest& request) {
  const auto language = request.Extras().find("hl");
  return Load(language == request.Extras().end() ? std::string_view() : std::string_view(language->second));
}

}  // namespace Platform
