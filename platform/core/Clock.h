#pragma once

namespace Platform {

// Where the frame loop gets the duration of each frame from.
class Clock {
 public:
  virtual ~Clock() = default;
  // Ends the current frame (a real clock waits for the target frame time) and returns the
  // duration to hand to the next Step, in seconds.
  virtual float NextFrame() = 0;
};

}  // namespace Platform
