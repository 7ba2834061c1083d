/*
 * Each load pays for one showing: the delayed callback sets loaded_, Show spends it and opens the
 * overlay, and NotifyClosed ends the showing and runs the handlers.
 */
#include "platform/media/AdLocalInterstitial.h"

#include "platform/core/Runtime.h"
#include "platform/media/AdLocalClient.h"
#include "platform/media/AdLocalOverlay.h"

namespace Platform {

void AdLocalInterstitial::LoadAd(const AdRequest& request) {
  lastRequest_ = request;
  ++loadCount_;
  auto client = client_.lock();
  if (!client) return;
  // The weak pointer keeps a pending load from extending the ad's life.
  client->After(client->LoadDelay(), [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->loaded_ = true;
  });
}

void AdLocalInterstitial::Show() {
  if (!loaded_ || showing_) return;
  AdLocalOverlay::Open(weak_from_this());
  loaded_ = false;
  showing_ = true;
  ++showCount_;
}

void AdLocalInterstitial::NotifyClosed() {
  if (!showing_) return;
  // Cleared before the handlers run, so one of them may show a loaded ad again.
  showing_ = false;
  // A handler may add handlers; run the ones there were.
  const std::vector<ClosedHandler> handlers = handlers_;
  for (const ClosedHandler& handler : handlers)
    if (handler) Runtime::Guard("ad closed", handler);
}

}  // namespace Platform
