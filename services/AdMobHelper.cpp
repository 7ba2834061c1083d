/*
 * Looks up an ad's unit ID by name, has the client create the ad and loads it with a request built
 * from the configuration and the language. Until `data` is filled, normally by Initialize, each
 * name resolves to the ID "unused". Callers receive shared ownership of the ads, while the helper
 * keeps only weak references for ReloadAds.
 */
#include "services/AdMobHelper.h"

#include <algorithm>
#include <cctype>

#include "platform/ads/AdRequestBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/RecordMapper.h"

namespace {

// The character is taken as unsigned because std::tolower is undefined for negative values other
// than EOF.
std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// The current client is picked once, here; a later change of it does not reach this helper.
AdMobHelper::AdMobHelper(std::shared_ptr<Platform::AdClient> client)
    : client_(client ? std::move(client) : Platform::AdClient::Current()) {}

void AdMobHelper::Initialize(const std::string& JSONPath) {
  // The result is ignored, and the configuration is loaded without waiting for it.
  client_->Initialize([](const Platform::AdInitStatus&) {});
  data = Load(JSONPath);
}

AdMobData AdMobHelper::Load(const std::string& JSONPath) const {
  return Platform::RecordMapper::LoadResource<AdMobData>(JSONPath);
}

AdData AdMobHelper::FindAd(const std::string& AdName) const {
  const std::string wanted = LowerAscii(AdName);
  for (const AdData& ad : data.Ads)
    if (LowerAscii(ad.Name) == wanted) return ad;
  AdData fallback;
  fallback.Name = AdName;
  fallback.ID = "unused";
  return fallback;
}

std::string AdMobHelper::FindAdID(const std::string& AdName) const { return FindAd(AdName).ID; }

Platform::AdRequest AdMobHelper::BuildRequest() {
  Platform::AdRequestBuilder builder;
  builder.TagForChildDirectedTreatment(data.TagForChildDirectedTreatment);
  builder.AddExtra("excl_cat", data.Excl_cat);
  if (!Language.empty()) builder.AddExtra("hl", Language);
  for (const std::string& keyword : data.Keywords) builder.AddKeyword(keyword);
  return builder.Build();
}

std::shared_ptr<Platform::AdBannerView> AdMobHelper::RequestBanner(const std::string& AdName) {
  const std::string id = FindAd(AdName).ID;
  Platform::Log::Debug("RequestBanner " + AdName + " " + id);
  auto banner = client_->CreateBanner(id, Platform::AdSize::Banner, Platform::AdPosition::Bottom);
  banner->LoadAd(BuildRequest());
  // Only the latest banner is remembered, so a second request takes the earlier one out of
  // ReloadAds.
  banner_ = banner;
  return banner;
}

void AdMobHelper::ReloadAds() {
  // lock() gives null both for an ad that is gone and for one never requested.
  if (auto banner = banner_.lock()) banner->LoadAd(BuildRequest());
  if (auto interstitial = interstitial_.lock()) interstitial->LoadAd(BuildRequest());
}

std::shared_ptr<Platform::AdInterstitial> AdMobHelper::RequestInterstitial(const std::string& AdName) {
  auto interstitial = client_->CreateInterstitial(FindAd(AdName).ID);
  interstitial->LoadAd(BuildRequest());
  interstitial_ = interstitial;
  return interstitial;
}
