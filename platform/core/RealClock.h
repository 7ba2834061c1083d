#pragma once

#include <chrono>

#include "platform/core/Clock.h"

namespace Platform {

class Device;

// Wall-clock frames for the game: waits out the rest of the device's target frame time and
// reports the real duration, capped so that a stall (debugger, app in background) does not make
// every animation jump to its end.
class RealClock : public Clock {
 public:
  explicit RealClock(const Device& device, float maxStep = 0.25f);
  float NextFrame() override;
  // The duration since the last frame, without waiting: for hosts whose own frames set the pace.
  float Elapsed();

 private:
  using Steady = std::chrono::steady_clock;
  const Device& device_;
  float maxStep_;
  Steady::time_point last_;
};

}  // namespace Platform
