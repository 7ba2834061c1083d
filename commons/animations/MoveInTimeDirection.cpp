#include "commons/animations/MoveInTimeDirection.h"

#include "commons/animations/ComponentSettings.h"
#include "platform/core/SceneObject.h"

namespace Commons::Animations {

void MoveInTimeDirection::OnStart() {
  begin = Object().WorldPosition();
  end = begin + move;
  MoveInTime::OnStart();
}

void MoveInTimeDirection::ReadSettings(const nlohmann::json& settings) {
  MoveInTime::ReadSettings(settings);
  ComponentSettings::Read(settings, "move", move);
}

}  // namespace Commons::Animations
