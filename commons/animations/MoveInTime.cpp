/*
 * Places the object by the share of time elapsed, worked out from both end points on each frame
 * rather than from the previous position.
 */
#include "commons/animations/MoveInTime.h"

#include "commons/animations/Motion.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Commons::Animations {

void MoveInTime::OnStart() {
  Object().SetWorldPosition(begin);
  // Fixed for the whole run, so switching reduced motion midway does not make the object jump.
  duration_ = Motion::Duration(time_for_move);
  timer = duration_;
}

void MoveInTime::OnFrame() {
  timer -= Platform::Runtime::Current().DeltaTime();
  if (timer <= 0) return;  // also covers a time_for_move of 0: no division by it
  // With 0.35 s left of 0.7, f is 0.5: halfway.
  const float f = (duration_ - timer) / duration_;
  Object().SetWorldPosition(begin + (end - begin) * f);
}

void MoveInTime::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("begin", begin);
  s.Read("end", end);
  s.Read("time_for_move", time_for_move);
}

}  // namespace Commons::Animations
