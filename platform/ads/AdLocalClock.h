#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Platform {

class AdLocalClient;

// Steps a local ad client once per frame. Lives on the runtime's persistent root; the client
// holds a handle to it, to tell whether its clock still exists.
class AdLocalClock : public ComponentOf<AdLocalClock> {
 public:
  static constexpr std::string_view kTypeName = "AdLocalClock";

  explicit AdLocalClock(std::weak_ptr<AdLocalClient> client = {}) : client_(std::move(client)) {}

  void OnFrame() override;

 private:
  std::weak_ptr<AdLocalClient> client_;
};

}  // namespace Platform
