/*
 * Lets the inherited step lower the timer before testing it for removal.
 */
#include "commons/animations/MoveInTimeThenDestroy.h"

#include "platform/core/SceneObject.h"

namespace Commons::Animations {

void MoveInTimeThenDestroy::OnFrame() {
  MoveInTime::OnFrame();
  if (timer <= 0) Object().Destroy();
}

}  // namespace Commons::Animations
