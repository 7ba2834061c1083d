#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace Commons::Inputs {

// Base of the direction detectors: four handlers that the owner sets right after attaching the
// component. Handlers are bound to their owner, so copies of a detector start without them.
class InputDetector : public Platform::Component {
 public:
  using Move = std::function<void()>;

  InputDetector() = default;
  InputDetector(const InputDetector& other) : Platform::Component(other) {}

  Move Left;
  Move Right;
  Move Up;
  Move Down;

 protected:
  bool HasAllHandlers() const { return Left && Right && Up && Down; }
  // A handler that is not set is skipped rather than called empty.
  static void Fire(const Move& handler) {
    if (handler) handler();
  }
};

}  // namespace Commons::Inputs
