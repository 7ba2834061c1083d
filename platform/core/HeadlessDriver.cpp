/*
 * Plays scripted input against the runtime by alternating two steps: change its Input, then run a
 * frame so that the change is read. The gesture methods end in StepFrame, and StepFrames calls the
 * after-frame callback once its frame is complete. Click builds on Find and TapAt, checking first
 * that the tap would land on the intended control.
 */
#include "platform/core/HeadlessDriver.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Toggle.h"
#include "platform/core/UiOrder.h"

namespace Platform {

HeadlessDriver::HeadlessDriver(Runtime& runtime, float step, AfterFrame afterFrame)
    : runtime_(runtime), clock_(step), afterFrame_(std::move(afterFrame)), dispatcher_(runtime), focus_(runtime) {}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    runtime_.Step(clock_.NextFrame());
    if (afterFrame_) afterFrame_(runtime_);
  }
}

void HeadlessDriver::StepSeconds(float seconds) {
  if (seconds <= 0) return;
  // The tolerance keeps 1.0 s at 1/30 s from becoming 31 frames through rounding.
  const int frames = static_cast<int>(std::ceil(seconds / clock_.Step() - 1e-4));
  // A positive time below the tolerance rounds up to 0 frames, so it is raised to one.
  StepFrames(frames < 1 ? 1 : frames);
}

void HeadlessDriver::Tap(Vec2 screen) {
  PressPointer(screen);
  StepFrame();
  ReleasePointer(screen);
  StepFrame();
}

// Both edges land in one frame, where PointerPressed and PointerReleased are true but PointerDown
// is already false. Tap gives a frame with the pointer held.
void HeadlessDriver::TapAt(Vec2 screen) {
  PressPointer(screen);
  ReleasePointer(screen);
  StepFrame();
}

void HeadlessDriver::Swipe(Vec2 from, Vec2 to, int frames) {
  if (frames < 1) frames = 1;
  // The path holds frames + 1 points, so the default 3 runs five frames: one for the touch down,
  // three for moves and one after the lift.
  std::vector<Vec2> path{from};
  for (int i = 1; i <= frames; ++i)
    path.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  TouchPath(path);
}

void HeadlessDriver::TouchPath(std::span<const Vec2> path, long long finger) {
  if (path.empty()) return;
  TouchDown(finger, path.front());
  StepFrame();
  for (const Vec2& point : path.subspan(1)) {
    TouchMove(finger, point);
    StepFrame();
  }
  TouchUp(finger);
  StepFrame();
}

void HeadlessDriver::TouchReports(std::span<const TouchReport> reports, std::span<const float> frameSeconds,
                                  long long finger) {
  if (reports.empty() || frameSeconds.empty()) return;
  const float step = clock_.Step();
  const double start = runtime_.Time();
  Input& input = runtime_.GetInput();
  std::size_t next = 0;
  // Reports must be in time order, because the inner loop stops at the first one still ahead of
  // the runtime's time. With reports at 0, 0.01 and 0.03 s and frames of 0.02 s, successive frames
  // read one report each, at 0, 0.02 and 0.04 s.
  for (std::size_t frame = 0; next < reports.size(); ++frame) {
    for (; next < reports.size() && start + reports[next].time <= runtime_.Time(); ++next) {
      const TouchReport& r = reports[next];
      if (next == 0) {
        input.TouchDown(finger, r.position, start + r.time);
      } else {
        input.TouchMove(finger, r.position, start + r.time);
      }
    }
    clock_.SetStep(frameSeconds[frame % frameSeconds.size()]);
    StepFrame();
  }
  TouchUp(finger);
  StepFrame();
  // Later StepSeconds calls divide by the clock's step, so the one in use before is put back.
  clock_.SetStep(step);
}

SceneObject& HeadlessDriver::Find(std::string_view nameOrPath) const {
  if (SceneObject* o = runtime_.ActiveScene().Find(nameOrPath)) return *o;
  // The persistent root's subtree as a fallback (objects that outlive scenes).
  SceneObject* found = nullptr;
  runtime_.PersistentRoot().Walk(false, [&](const SceneObject& o) {
    if (o.Name() == nameOrPath) found = const_cast<SceneObject*>(&o);
    return found == nullptr;
  });
  if (!found) throw NotFoundError(std::string(nameOrPath));
  return *found;
}

void HeadlessDriver::Click(std::string_view nameOrPath) {
  const std::string name(nameOrPath);
  SceneObject& object = Find(nameOrPath);
  Component* control = object.GetComponent<Button>();
  if (!control) control = object.GetComponent<Toggle>();
  if (!control) throw NotFoundError(name + " has no Button or Toggle");
  const Button* button = dynamic_cast<const Button*>(control);
  const Toggle* toggle = dynamic_cast<const Toggle*>(control);
  // One of the two casts succeeded, so toggle is not null when button is.
  if (!(button ? button->interactable : toggle->interactable)) throw ArgumentError(name + " is not interactable");
  if (!object.Rect()) throw ArgumentError(name + " has no place on the screen");
  const Rect box = object.Rect()->ScreenRect();
  const Vec2 middle{box.x + box.width / 2, box.y + box.height / 2};
  // TapAt presses whatever lies on top, so a covered control must be caught before any input is
  // sent.
  if (PointerDispatcher::ClickTargetAt(runtime_.ActiveScene(), middle) != control) {
    const SceneObject* top = UiOrder::HitTest(runtime_.ActiveScene(), middle);
    throw ArgumentError(name + " is covered by " + (top ? top->Path() : std::string("nothing")) + " at " +
                        std::to_string(middle.x) + ", " + std::to_string(middle.y));
  }
  TapAt(middle);
}

}  // namespace Platform
