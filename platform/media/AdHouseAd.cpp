#include "platform/media/AdHouseAd.h"

#include <nlohmann/json.hpp>

#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"

namespace Platform {

AdHouseAd AdHouseAd::Load() {
  AdHouseAd ad;
  auto text = ResourceStore::Current().LoadText("Ads/house");
  if (!text) return ad;
  const nlohmann::json tree = RecordMapper::ParseTree(*text, "Ads/house");
  if (!tree.is_object()) return ad;
  ad.title = tree.value("title", ad.title);
  ad.text = tree.value("text", ad.text);
  ad.banner = tree.value("banner", ad.banner);
  ad.sprite = tree.value("sprite", ad.sprite);
  return ad;
}

}  // namespace Platform
