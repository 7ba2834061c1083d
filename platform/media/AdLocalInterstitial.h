#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/AdInterstitial.h"

namespace Platform {

class AdLocalClient;

// A house-ad interstitial: Show() puts a full-screen overlay in the active scene that the player
// closes with its close button or Escape; the closed handlers then run in that frame.
class AdLocalInterstitial : public AdInterstitial, public std::enable_shared_from_this<AdLocalInterstitial> {
 public:
  AdLocalInterstitial(std::weak_ptr<AdLocalClient> client, std::string adUnitId)
      : client_(std::move(client)), adUnitId_(std::move(adUnitId)) {}

  const std::string& AdUnitId() const override { return adUnitId_; }
  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  void AddAdClosedHandler(ClosedHandler handler) override { handlers_.push_back(std::move(handler)); }

  bool IsShowing() const { return showing_; }
  int LoadCount() const { return loadCount_; }
  int ShowCount() const { return showCount_; }
  const AdRequest& LastRequest() const { return lastRequest_; }

  // Called by the overlay when the player closes it.
  void NotifyClosed();

 private:
  std::weak_ptr<AdLocalClient> client_;
  std::string adUnitId_;
  bool loaded_ = false;
  bool showing_ = false;
  int loadCount_ = 0;
  int showCount_ = 0;
  AdRequest lastRequest_;
  std::vector<ClosedHandler> handlers_;
};

}  // namespace Platform
