#include "platform/core/RealClock.h"

#include <algorithm>
#include <thread>

#include "platform/core/Device.h"

namespace Platform {

RealClock::RealClock(const Device& device, float maxStep) : device_(device), maxStep_(maxStep), last_(Steady::now()) {}

float RealClock::NextFrame() {
  const int fps = device_.TargetFrameRate();
  if (fps > 0) {
    const auto frame = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto due = last_ + frame;
    if (Steady::now() < due) std::this_thread::sleep_until(due);
  }
  return Elapsed();
}

float RealClock::Elapsed(float paced) {
  const auto now = Steady::now();
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  // A frame paced slower than the cap on purpose (an idle screen) still gets its whole interval.
  const int fps = device_.TargetFrameRate();
  const float interval = std::max(paced, fps > 0 ? 1.0f / static_cast<float>(fps) : 0.0f);
  return std::min(dt, std::max(maxStep_, interval));
}

}  // namespace Platform
