#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

namespace Commons::Inputs {

// Base of the direction detectors: four handlers that the owner sets right after attaching the
// component. Handlers are bound to their owner, so copies of a detector start without them.
class InputDetector : public Platform::Component {
 public:
  using Move = std::function<void()>;

  Platform::NotCopied<Move> Left;
  Platform::NotCopied<Move> Right;
  Platform::NotCopied<Move> Up;
  Platform::NotCopied<Move> Down;

 protected:
  bool HasAllHandlers() const { return Left && Right && Up && Down; }
  // A handler that is not set is skipped rather than called empty.
  static void Fire(const Move& handler) {
    if (handler) handler();
  }
};

}  // namespace Commons::Inputs
