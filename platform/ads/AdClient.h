#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdBannerView.h"
#include "platform/ads/AdInitStatus.h"
#include "platform/ads/AdInterstitial.h"

namespace Platform {

// The mobile ad service as the game sees it. Here the local client serves house ads; a real SDK
// binding implements the same operations on the phone.
class AdClient {
 public:
  using InitCallback = std::function<void(const AdInitStatus&)>;

  virtual ~AdClient() = default;
  // Completes later, on the main thread; nothing needs to wait for it.
  virtual void Initialize(InitCallback done) = 0;
  virtual std::shared_ptr<AdBannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) = 0;

  // The client the game uses: the one set last, else a local client made on first use.
  static std::shared_ptr<AdClient> Current();
  // Returns the client it replaces (none when no client was set or made yet).
  static std::shared_ptr<AdClient> SetCurrent(std::shared_ptr<AdClient> client);
};

}  // namespace Platform
