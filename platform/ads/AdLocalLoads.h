#pragma once

#include <memory>

#include "platform/ads/AdRequest.h"

namespace Platform {

class AdLocalClient;

// The loads of one house ad: each completes after the client's load delay (unless the ad has
// gone by then); the last request and the number of loads are kept for tests.
class AdLocalLoads {
 public:
  explicit AdLocalLoads(std::weak_ptr<AdLocalClient> client) : client_(std::move(client)) {}

  void Load(const AdRequest& request);
  bool Loaded() const { return *loaded_; }
  // A shown interstitial needs a new load before it can show again.
  void Spend() { *loaded_ = false; }
  int Count() const { return count_; }
  const AdRequest& LastRequest() const { return lastRequest_; }

 private:
  std::weak_ptr<AdLocalClient> client_;
  std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
  int count_ = 0;
  AdRequest lastRequest_;
};

}  // namespace Platform
