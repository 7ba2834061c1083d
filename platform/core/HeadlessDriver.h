#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/core/FixedClock.h"
#include "platform/core/Input.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/PointerDispatcher.h"
#include "platform/core/Runtime.h"

namespace Platform {

class SceneObject;

// Runs the runtime's frames without a window on a fixed clock. Input injected between frames is
// seen by the next frame, through the same Input the game reads, and the pointer reaches the UI
// controls through the driver's own PointerDispatcher, as on a device. The after-frame callback is
// where the drawing layer plugs in (render each frame, take screenshots).
class HeadlessDriver {
 public:
  using AfterFrame = std::function<void(Runtime&)>;

  explicit HeadlessDriver(Runtime& runtime, float step = 1.0f / 30, AfterFrame afterFrame = {});
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Runtime& GetRuntime() { return runtime_; }
  FixedClock& Clock() { return clock_; }
  KeyboardFocus& Focus() { return focus_; }
  void SetAfterFrame(AfterFrame afterFrame) { afterFrame_ = std::move(afterFrame); }

  void StepFrame() { StepFrames(1); }
  void StepFrames(int frames);
  // As many whole frames as it takes for `seconds` to pass (at least one when seconds > 0).
  void StepSeconds(float seconds);

  // --- input for the next frame ---
  void ReleaseKey(Key key) { runtime_.GetInput().ReleaseKey(key); }
  void PressPointer(Vec2 screen) { runtime_.GetInput().PressPointer(screen); }
  void ReleasePointer(Vec2 screen) { runtime_.GetInput().ReleasePointer(screen); }
  void MovePointer(Vec2 screen) { runtime_.GetInput().MovePointer(screen); }
  // Press in one frame, release in the next.
  void Tap(Vec2 screen);
  // A quick tap: down and up before the next frame, which this call runs. The control on top at
  // that point takes it, whatever the test meant to press.
  void TapAt(Vec2 screen);
  // Touches injected between frames are reported at the time of the last frame run.
  void TouchDown(long long id, Vec2 screen) { runtime_.GetInput().TouchDown(id, screen, runtime_.Time()); }
  void TouchMove(long long id, Vec2 screen) { runtime_.GetInput().TouchMove(id, screen, runtime_.Time()); }
  void TouchUp(long long id) { runtime_.GetInput().TouchUp(id); }
  // A finger put down at `from`, moved to `to` over `frames` frames, then lifted.
  void Swipe(Vec2 from, Vec2 to, int frames = 3);
  // A finger's path, one point per frame: put down at the first point and run a frame, moved to
  // each next point and run a frame, then lifted and run a frame. A point repeated is a frame in
  // which the finger did not move.
  void TouchPath(std::span<const Vec2> path, long long finger = 1);
  // A finger's reports at their own times (seconds from the first, which puts the finger down),
  // read by frames of the given lengths, taken in turn: each frame sees the reports made before
  // it began, as a busy screen would. Lifts the finger after the last report and runs a frame.
  void TouchReports(std::span<const TouchReport> reports, std::span<const float> frameSeconds, long long finger = 1);

  // --- look-up ---
  // An active object of the active scene (or under the persistent root) by name or "a/b" path;
  // NotFoundError naming it otherwise.
  SceneObject& Find(std::string_view nameOrPath) const;
  // Taps the middle of the named object's screen rectangle (TapAt), as the player would.
  // NotFoundError when the object or its Button or Toggle is missing; ArgumentError when the
  // control is not interactable or something else on top would take the tap (the message names
  // it).
  void Click(std::string_view nameOrPath);

 private:
  Runtime& runtime_;
  FixedClock clock_;
  AfterFrame afterFrame_;
  PointerDispatcher dispatcher_;
  KeyboardFocus focus_;
};

}  // namespace Platform
