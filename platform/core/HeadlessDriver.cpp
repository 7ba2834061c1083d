#include "platform/core/HeadlessDriver.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"

namespace Platform {

HeadlessDriver::HeadlessDriver(Runtime& runtime, float step, AfterFrame afterFrame)
    : runtime_(runtime), clock_(step), afterFrame_(std::move(afterFrame)) {
  hook_ = runtime_.AddPreFrameStep([this] {
    Button* button = pendingClick_;
    pendingClick_ = nullptr;
    if (button && !button->IsDestroyed()) button->Click();
  });
}

HeadlessDriver::~HeadlessDriver() { runtime_.RemovePreFrameStep(hook_); }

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
  StepFrames(frames < 1 ? 1 : frames);
}

void HeadlessDriver::Tap(Vec2 screen) {
  PressPointer(screen);
  StepFrame();
  ReleasePointer(screen);
  StepFrame();
}

void HeadlessDriver::Swipe(Vec2 from, Vec2 to, int frames) {
  if (frames < 1) frames = 1;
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
  SceneObject& object = Find(nameOrPath);
  Button* button = object.GetComponent<Button>();
  if (!button) throw NotFoundError(std::string(nameOrPath) + " has no Button");
  if (!button->interactable) throw ArgumentError(std::string(nameOrPath) + " is not interactable");
  pendingClick_ = button;
  StepFrame();
}

}  // namespace Platform
