/*
 * Stands in for an ad network with a list of timers. Work that completes later is queued through
 * After, which also sees to it that a clock component exists, and runs when that component calls
 * RunDue from the frame loop. The ads made here get a weak pointer to the client, so holding an ad
 * does not keep the client alive.
 */
#include "platform/ads/AdLocalClient.h"

#include "platform/ads/AdLocalBanner.h"
#include "platform/ads/AdLocalClock.h"
#include "platform/ads/AdLocalInterstitial.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace Platform {

void AdLocalClient::Initialize(InitCallback done) {
  After(0, [done = std::move(done)] {
    if (done) done(AdInitStatus{true, "local house ads"});
  });
}

std::shared_ptr<AdBannerView> AdLocalClient::CreateBanner(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) {
  return std::make_shared<AdLocalBanner>(weak_from_this(), adUnitId, size, position);
}

std::shared_ptr<AdInterstitial> AdLocalClient::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<AdLocalInterstitial>(weak_from_this(), adUnitId);
}

void AdLocalClient::After(float seconds, std::function<void()> action) {
  EnsureClock();
  const double now = Runtime::Exists() ? Runtime::Current().Time() : 0.0;
  // The due time is absolute: at time 12.0 a delay of 1.5 gives 13.5, and a negative delay counts
  // as 0.
  timers_.push_back({now + (seconds > 0 ? seconds : 0), std::move(action)});
}

void AdLocalClient::RunDue(double now) {
  // Take the due actions out first: an action may schedule more.
  std::vector<Timer> due;
  // Actions due together run in the order they were queued, not by due time.
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (Timer& timer : due) Runtime::Guard("ad client", timer.action);
}

void AdLocalClient::EnsureClock() {
  if (clock_ || !Runtime::Exists()) return;
  clock_ = Runtime::Current().PersistentRoot().AddChild("AdClientClock").AddComponent<AdLocalClock>(weak_from_this());
}

}  // namespace Platform
