/*
 * Reads one finger, touch index 0, and fires at most one direction per swipe. OnFrame walks the
 * frame's touch reports in order and feeds each movement to Follow, which tracks the swipe's
 * start, rests and length and calls Decide once the way is long enough. Nothing is tracked while
 * HasAllHandlers is false.
 */
#include "commons/inputs/TouchSwipeDetector.h"

#include <cmath>
#include <numbers>
#include <span>

#include "commons/SceneObjectExtensions.h"
#include "platform/core/Canvas.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Commons::Inputs {

void TouchSwipeDetector::OnFrame() {
  const Platform::Input& input = Platform::Runtime::Current().GetInput();
  if (!HasAllHandlers() || input.TouchCount() == 0) return;

  std::span<const Platform::TouchReport> reports = input.TouchReports(0);
  // Where the finger was when this frame's reports began: where it came down, for a new finger.
  Platform::Vec2 from = input.TouchPosition(0) - input.TouchDelta(0);
  // The id is compared too, so a finger whose first frame was skipped by the return above still
  // starts fresh.
  if (input.TouchBegan(0) || input.TouchId(0) != touchId_) {
    touchId_ = input.TouchId(0);
    swiping = false;
    eventSent = false;
    if (!reports.empty()) {
      from = reports.front().position;
      reports = reports.subspan(1);
    }
  }
  for (const Platform::TouchReport& report : reports) {
    Follow(from, report.position, report.time);
    from = report.position;
  }
}

void TouchSwipeDetector::Follow(Platform::Vec2 from, Platform::Vec2 to, double time) {
  // A report without movement leaves lastMoved_ alone, so stillness adds up: moves at 1.00 and
  // 1.25 with still reports between them are 0.25 s apart, and the swipe ends.
  if (to == from) return;
  if (swiping && time - lastMoved_ >= kRestSeconds) {
    swiping = false;
    eventSent = false;
  }
  lastMoved_ = time;
  if (!swiping) {
    // The way of this movement counts when it began over the object (for a new finger, where it
    // came down); a finger that comes in from outside starts the swipe where it is now.
    if (Commons::SceneObjectExtensions::IsInSameArea(Object(), from)) {
      swipeStart = from;
    } else if (Commons::SceneObjectExtensions::IsInSameArea(Object(), to)) {
      swipeStart = to;
    } else {
      return;
    }
    swiping = true;
    marginPixels_ = margin * ScaleFactor();
  }
  if (eventSent) return;
  const Platform::Vec2 d = to - swipeStart;
  if (d.Length() < marginPixels_) return;
  Decide(d);
  // Set even when Decide fires nothing, so a swipe in the dead zone is spent until a rest or a new
  // finger.
  eventSent = true;
}

void TouchSwipeDetector::Decide(Platform::Vec2 d) {
  if (d.x == 0 || d.y == 0) return;
  double radians = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x));
  // atan2 gives -180 to 180 degrees; the shift turns (-10, -10) from -135 into 225, which is Down.
  // With a dead zone of 5, 85 is still Up and 87 fires nothing.
  if (radians < 0) radians += 2 * std::numbers::pi;
  const double a = radians * 180.0 / std::numbers::pi;
  const double m = kDeadZoneDegrees;
  if (a > m && a <= 90 - m) {
    Up();
  } else if (a > 90 + m && a <= 180 - m) {
    Left();
  } else if (a > 180 + m && a <= 270 - m) {
    Down();
  } else if (a > 270 + m && a <= 360 - m) {
    Right();
  }
}

float TouchSwipeDetector::ScaleFactor() const {
  if (const Platform::Canvas* canvas = Platform::Canvas::Nearest(Object())) return canvas->ScaleFactor();
  const Platform::Scene& scene = Platform::Runtime::Current().ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i)
    if (const auto* canvas = scene.Root(i).GetComponentInChildren<Platform::Canvas>()) return canvas->ScaleFactor();
  return Platform::Canvas().ScaleFactor();
}

void TouchSwipeDetector::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("margin", margin);
}

}  // namespace Commons::Inputs
