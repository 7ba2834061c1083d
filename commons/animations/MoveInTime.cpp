#include "commons/animations/MoveInTime.h"

#include "commons/animations/ComponentSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace Commons::Animations {

void MoveInTime::OnStart() {
  Object().SetWorldPosition(begin);
  timer = time_for_move;
}

void MoveInTime::OnFrame() {
  timer -= Platform::Runtime::Current().DeltaTime();
  if (timer <= 0) return;  // also covers a time_for_move of 0: no division by it
  const float f = (time_for_move - timer) / time_for_move;
  Object().SetWorldPosition(begin + (end - begin) * f);
}

void MoveInTime::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  ComponentSettings::Read(settings, "begin", begin);
  ComponentSettings::Read(settings, "end", end);
  ComponentSettings::Read(settings, "time_for_move", time_for_move);
}

}  // namespace Commons::Animations
