#pragma once

#include <chrono>

#include "platform/core/Clock.h"

namespace Platform {

class Device;

// Wall-clock frames for the game: waits out the rest of the device's target frame time and
// reports the real duration, capped so that a stall (debugger, app in background, a page frozen
// by the browser) does not make an animation jump to its end: a slide (0.1 s) takes two frames at
// least. Below 20 frames a second the game runs slower rather than skipping.
class RealClock : public Clock {
 public:
  explicit RealClock(const Device& device, float maxStep = 0.05f);
  float NextFrame() override;
  // The duration since the last frame, without waiting: for hosts whose own frames set the pace.
  // `paced` is a host's own slower pace (an idle page's timer), whose whole interval a frame gets.
  float Elapsed(float paced = 0);

 private:
  using Steady = std::chrono::steady_clock;
  const Device& device_;
  float maxStep_;
  Steady::time_point last_;
};

}  // namespace Platform
