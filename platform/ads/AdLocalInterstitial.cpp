#include "platform/ads/AdLocalInterstitial.h"

#include "platform/ads/AdLocalOverlay.h"
#include "platform/core/Runtime.h"

namespace Platform {

void AdLocalInterstitial::Show() {
  if (!loads_.Loaded() || showing_) return;
  AdLocalOverlay::Open(weak_from_this());
  loads_.Spend();
  showing_ = true;
  ++showCount_;
}

void AdLocalInterstitial::NotifyClosed() {
  if (!showing_) return;
  showing_ = false;
  // A handler may add handlers; run the ones there were.
  const std::vector<ClosedHandler> handlers = handlers_;
  for (const ClosedHandler& handler : handlers)
    if (handler) Runtime::Guard("ad closed", handler);
}

}  // namespace Platform
