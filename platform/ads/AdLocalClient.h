#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/AdClient.h"
#include "platform/core/Handle.h"

namespace Platform {

class AdLocalClock;

// Serves the game's own house ads without any network: loads complete after `LoadDelay()`
// seconds of the runtime's clock, and every completion and closed event runs in the frame loop
// (a clock component on the runtime's persistent root steps the client). Make it with
// std::make_shared.
class AdLocalClient : public AdClient, public std::enable_shared_from_this<AdLocalClient> {
 public:
  explicit AdLocalClient(float loadDelaySeconds = 1.0f) : loadDelay_(loadDelaySeconds) {}

  void Initialize(InitCallback done) override;
  std::shared_ptr<AdBannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) override;

  float LoadDelay() const { return loadDelay_; }
  void SetLoadDelay(float seconds) { loadDelay_ = seconds; }

  // Runs `action` once the runtime's clock has advanced by `seconds` (0: next frame).
  void After(float seconds, std::function<void()> action);
  // Runs the actions due at `now` (the runtime's time); called by the clock component.
  void RunDue(double now);
  std::size_t PendingCount() const { return timers_.size(); }

 private:
  struct Timer {
    double due = 0;
    std::function<void()> action;
  };
  void EnsureClock();

  float loadDelay_;
  std::vector<Timer> timers_;
  Handle<AdLocalClock> clock_;
};

}  // namespace Platform
