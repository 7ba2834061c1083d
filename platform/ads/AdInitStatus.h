#pragma once

#include <string>

namespace Platform {

// What the ad client reports when its initialisation completes.
class AdInitStatus {
 public:
  bool ready = false;
  std::string description;
};

}  // namespace Platform
