#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdRequest.h"

namespace Platform {

// A full-screen ad. IsLoaded is true once a load completed and false again once the ad has been
// shown; loading again readies it for another showing. Closed handlers run on the main thread.
class AdInterstitial {
 public:
  using ClosedHandler = std::function<void()>;

  virtual ~AdInterstitial() = default;
  virtual const std::string& AdUnitId() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Does nothing unless loaded.
  virtual void Show() = 0;
  virtual void AddAdClosedHandler(ClosedHandler handler) = 0;
};

}  // namespace Platform
