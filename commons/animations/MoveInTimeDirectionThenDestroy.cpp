/*
 * Runs the inherited step first, then destroys the object once the lowered timer reaches zero.
 */
#include "commons/animations/MoveInTimeDirectionThenDestroy.h"

#include "platform/core/SceneObject.h"

namespace Commons::Animations {

void MoveInTimeDirectionThenDestroy::OnFrame() {
  MoveInTime::OnFrame();
  if (timer <= 0) Object().Destroy();
}

}  // namespace Commons::Animations
