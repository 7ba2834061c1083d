#include "commons/inputs/TouchSwipeDetector.h"

#include <cmath>
#include <numbers>

#include "commons/SceneObjectExtensions.h"
#include "platform/core/Runtime.h"

namespace Commons::Inputs {

void TouchSwipeDetector::OnFrame() {
  const Platform::Input& input = Platform::Runtime::Current().GetInput();
  if (!HasAllHandlers() || input.TouchCount() == 0) return;

  const Platform::Vec2 position = input.TouchPosition(0);
  if (input.TouchId(0) != touchId_) {
    touchId_ = input.TouchId(0);
    swiping = false;
    eventSent = false;
  }
  if (input.TouchDelta(0).Length() == 0) {
    swiping = false;
    eventSent = false;
  } else if (!swiping) {
    if (Commons::SceneObjectExtensions::IsInSameArea(Object(), position)) {
      swiping = true;
      lastPosition = position;
    }
  } else if (!eventSent) {
    Decide(position - lastPosition);
    eventSent = true;
  }
}

void TouchSwipeDetector::Decide(Platform::Vec2 d) {
  if (d.x == 0 || d.y == 0) return;
  double radians = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x));
  if (radians < 0) radians += 2 * std::numbers::pi;
  const double a = radians * 180.0 / std::numbers::pi;
  const double m = MARGIN_IN_DEGREE;
  const double base = MIN_DIRECTION;
  if (a > base + m && a <= base + 90 - m) {
    Up();
  } else if (a > base + 90 + m && a <= base + 180 - m) {
    Left();
  } else if (a > base + 180 + m && a <= base + 270 - m) {
    Down();
  } else if (a > base + 270 + m && a <= base + 360 - m) {
    Right();
  }
}

}  // namespace Commons::Inputs
