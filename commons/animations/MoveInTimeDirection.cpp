/*
 * Turns an offset into the two end points that the inherited movement works with.
 */
#include "commons/animations/MoveInTimeDirection.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Commons::Animations {

void MoveInTimeDirection::OnStart() {
  begin = Object().WorldPosition();
  end = begin + move;
  // Comes last because the base places the object at `begin`, which must be set by then.
  MoveInTime::OnStart();
}

void MoveInTimeDirection::ReadSettings(const nlohmann::json& settings) {
  MoveInTime::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("move", move);
}

}  // namespace Commons::Animations
