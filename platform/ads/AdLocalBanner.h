#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdBannerView.h"
#include "platform/ads/AdLocalLoads.h"

namespace Platform {

class AdLocalClient;

// A house-ad banner. Its strip belongs to the scene that was active when it was loaded, so it
// goes away with that scene; it stays hidden until a load completes.
class AdLocalBanner : public AdBannerView, public std::enable_shared_from_this<AdLocalBanner> {
 public:
  AdLocalBanner(std::weak_ptr<AdLocalClient> client, std::string adUnitId, AdSize size, AdPosition position)
      : loads_(std::move(client)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

  const std::string& AdUnitId() const override { return adUnitId_; }
  AdSize Size() const override { return size_; }
  AdPosition Position() const override { return position_; }
  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loads_.Loaded(); }

  int LoadCount() const { return loads_.Count(); }
  const AdRequest& LastRequest() const { return loads_.LastRequest(); }

 private:
  // Puts the (hidden) strip with the texts of the last request's language in the active scene,
  // replacing one left there by an earlier banner.
  void PlaceStrip();

  AdLocalLoads loads_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
};

}  // namespace Platform
