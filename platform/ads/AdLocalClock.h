#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Platform {

class AdLocalClient;

// Steps a local ad client once per frame. Lives on the runtime's persistent root; the token tells
// the client whether its clock still exists.
class AdLocalClock : public ComponentOf<AdLocalClock> {
 public:
  static constexpr std::string_view kTypeName = "AdLocalClock";

  explicit AdLocalClock(std::weak_ptr<AdLocalClient> client = {}) : client_(std::move(client)) {}
  AdLocalClock(const AdLocalClock& other) : ComponentOf<AdLocalClock>(other), client_(other.client_) {}

  std::weak_ptr<void> Token() const { return token_; }
  void OnFrame() override;

 private:
  std::weak_ptr<AdLocalClient> client_;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace Platform
