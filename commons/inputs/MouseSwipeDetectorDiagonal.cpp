/*
 * Turns a press, drag and release of the pointer into one of four Fire events. OnFrame refreshes
 * the detection area before it looks at a press, so the hit test uses the current layout. A press
 * inside is kept in initialPos; the release hands a copy of it to a routine, which calls Calculate
 * with a later pointer position. Only the hit test uses canvas units; the drag is measured in the
 * pointer's own.
 */
#include "commons/inputs/MouseSwipeDetectorDiagonal.h"

#include <cmath>
#include <numbers>

#include "platform/core/Canvas.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Commons::Inputs {

void MouseSwipeDetectorDiagonal::OnStart() { ResizeDetectionArea(); }

void MouseSwipeDetectorDiagonal::ResizeDetectionArea() {
  const Platform::Canvas* canvas = Platform::Canvas::Nearest(Object());
  scaleFactor = canvas ? canvas->ScaleFactor() : 1.0f;
  const Platform::Vec3 o = Object().LocalPosition();
  const Platform::LayoutRect* rect = Object().Rect();
  // Without a rectangle the size is zero, and the strict comparisons in IsInsideArea then reject
  // every point.
  const Platform::Vec2 size = rect ? rect->Size() : Platform::Vec2{};
  detectionAreaBegin = {o.x - size.x / 2, o.y - size.y / 2};
  detectionAreaEnd = {o.x + size.x / 2, o.y + size.y / 2};
}

Platform::Vec2 MouseSwipeDetectorDiagonal::ToCanvasPosition(Platform::Vec2 p) const {
  const Platform::Runtime& runtime = Platform::Runtime::Current();
  const int halfW = runtime.ScreenWidth() / 2;
  const int halfH = runtime.ScreenHeight() / 2;
  // Moves the origin to the screen centre, then undoes the canvas scale: on a screen 1000 wide
  // with scale 2, x = 700 gives (700 - 500) / 2 = 100.
  return {(p.x - static_cast<float>(halfW)) / scaleFactor, (p.y - static_cast<float>(halfH)) / scaleFactor};
}

bool MouseSwipeDetectorDiagonal::IsInsideArea(Platform::Vec2 p) const {
  const Platform::Vec2 c = ToCanvasPosition(p);
  return detectionAreaBegin.x < c.x && c.x < detectionAreaEnd.x && detectionAreaBegin.y < c.y &&
         c.y < detectionAreaEnd.y;
}

void MouseSwipeDetectorDiagonal::OnFrame() {
  ResizeDetectionArea();
  const Platform::Input& input = Platform::Runtime::Current().GetInput();
  if (input.PointerPressed()) {
    const Platform::Vec2 p = input.PointerPosition();
    // An x of -1 means that no drag is pending; a press outside the area also clears an earlier
    // start.
    initialPos = IsInsideArea(p) ? p : Platform::Vec2{-1, -1};
  }
  if (input.PointerReleased() && initialPos.x != -1) {
    StartRoutine(CalculateNextFrame(this, initialPos));
    initialPos = {-1, -1};
  }
}

Platform::Routine MouseSwipeDetectorDiagonal::CalculateNextFrame(MouseSwipeDetectorDiagonal* self,
                                                                 Platform::Vec2 initial) {
  co_await Platform::WaitSeconds(0);
  self->Calculate(initial, Platform::Runtime::Current().GetInput().PointerPosition());
}

void MouseSwipeDetectorDiagonal::Calculate(Platform::Vec2 initial, Platform::Vec2 final) {
  const Platform::Vec2 d = final - initial;
  // Dropped only when both axes are short: with margin 30, (20, 29) is ignored but (5, 30) counts.
  if (std::fabs(d.x) < margin && std::fabs(d.y) < margin) return;
  const float a = ToAngle(d);
  if (a > 0 && a <= 90) {
    Fire(Up);
  } else if (a > 90 && a <= 180) {
    Fire(Left);
  } else if (a > 180 && a <= 270) {
    Fire(Down);
  } else if (a > 270 && a <= 360) {
    Fire(Right);
  }
}

float MouseSwipeDetectorDiagonal::ToAngle(Platform::Vec2 d) {
  // Exact axes are decided exactly: a swipe straight up must not round past 90 degrees.
  float unsignedAngle;
  if (d.y == 0) {
    unsignedAngle = d.x < 0 ? 180.0f : 0.0f;
  } else if (d.x == 0) {
    unsignedAngle = 90.0f;
  } else {
    unsignedAngle = static_cast<float>(std::atan2(std::fabs(static_cast<double>(d.y)), static_cast<double>(d.x)) *
                                       180.0 / std::numbers::pi);
  }
  // The arctangent took the absolute y, so a downward drag is mirrored back: (-10, -10) gives 135,
  // then 360 - 135 = 225, which is Down.
  return d.y < 0 ? 360.0f - unsignedAngle : unsignedAngle;
}

void MouseSwipeDetectorDiagonal::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("margin", margin);
}

}  // namespace Commons::Inputs
