#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdClient.h"
#include "services/AdMobData.h"
#include "services/IAdMobHelper.h"

// The game's layer over the ad client: reads the ad configuration, turns ad names into ad unit IDs
// and builds every request with the same targeting.
class AdMobHelper : public IAdMobHelper {
 public:
  // Without a client, the platform's current one.
  explicit AdMobHelper(std::shared_ptr<Platform::AdClient> client = nullptr);

  AdMobData data;
  // The code of the player's language; when set, every request carries it as the extra "hl", the
  // language of the ad's texts.
  std::string Language;

  void Initialize(const std::string& JSONPath) override;
  std::shared_ptr<Platform::AdBannerView> RequestBanner(const std::string& AdName) override;
  std::shared_ptr<Platform::AdInterstitial> RequestInterstitial(const std::string& AdName) override;
  Platform::AdRequest BuildRequest() override;
  // Loads the last banner and interstitial again with a request built now: after a change of
  // Language, their texts follow. Those no longer alive (they live with their scene) are skipped.
  void ReloadAds();

  // The text resource at JSONPath mapped onto a new configuration; ResourceError when missing.
  AdMobData Load(const std::string& JSONPath) const;
  // The first configured ad whose name matches without regard to letter case, else a new ad of
  // that name with the ID "unused".
  AdData FindAd(const std::string& AdName) const;
  std::string FindAdID(const std::string& AdName) const;

  Platform::AdClient& Client() const { return *client_; }

 private:
  std::shared_ptr<Platform::AdClient> client_;
  std::weak_ptr<Platform::AdBannerView> banner_;
  std::weak_ptr<Platform::AdInterstitial> interstitial_;
};
