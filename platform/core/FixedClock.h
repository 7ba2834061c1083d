#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

namespace Platform {

// Every frame lasts exactly `step` seconds and nothing sleeps: tests run timings exactly and fast.
class FixedClock : public Clock {
 public:
  explicit FixedClock(float step = 1.0f / 30) { SetStep(step); }
  float NextFrame() override { return step_; }
  float Step() const { return step_; }
  void SetStep(float step) {
    if (!(step > 0)) throw ArgumentError("A fixed frame step must be positive");
    step_ = step;
  }

 private:
  float step_ = 1.0f / 30;
};

}  // namespace Platform
