#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdInterstitial.h"
#include "platform/ads/AdLocalLoads.h"

namespace Platform {

class AdLocalClient;

// A house-ad interstitial: Show() puts a full-screen overlay in the active scene that the player
// closes with its close button or Escape; the closed handlers then run in that frame.
class AdLocalInterstitial : public AdInterstitial, public std::enable_shared_from_this<AdLocalInterstitial> {
 public:
  AdLocalInterstitial(std::weak_ptr<AdLocalClient> client, std::string adUnitId)
      : loads_(std::move(client)), adUnitId_(std::move(adUnitId)) {}

  const std::string& AdUnitId() const override { return adUnitId_; }
  void LoadAd(const AdRequest& request) override { loads_.Load(request); }
  bool IsLoaded() const override { return loads_.Loaded(); }
  void Show() override;
  void AddAdClosedHandler(ClosedHandler handler) override { handlers_.push_back(std::move(handler)); }

  bool IsShowing() const { return showing_; }
  int LoadCount() const { return loads_.Count(); }
  int ShowCount() const { return showCount_; }
  const AdRequest& LastRequest() const { return loads_.LastRequest(); }

  // Called by the overlay when the player closes it.
  void NotifyClosed();

 private:
  AdLocalLoads loads_;
  std::string adUnitId_;
  bool showing_ = false;
  int showCount_ = 0;
  std::vector<ClosedHandler> handlers_;
};

}  // namespace Platform
