#include "commons/animations/FadeAway.h"

#include "commons/animations/Motion.h"

#include "platform/core/SceneObject.h"
#include "platform/core/SpriteDisplay.h"

namespace Commons::Animations {

void FadeAway::OnStart() { StartFade(); }

void FadeAway::StartFade() { StartRoutine(Fade(this)); }

Platform::Routine FadeAway::Fade(FadeAway* self) {
  if (auto* display = self->Object().GetComponent<Platform::SpriteDisplay>(); display && !self->hasCol) {
    self->col = display->color;
    self->hasCol = true;
  }
  const StepTable steps = self->transitionsFadeDelay;
  for (const Step& step : steps) {
    if (auto* display = self->Object().GetComponent<Platform::SpriteDisplay>(); display && self->hasCol) {
      display->color = Platform::Color(self->col.r, self->col.g, self->col.b, self->col.a * step[0]);
    }
    co_await Platform::WaitSeconds(Motion::Duration(step[1]));
  }
  // The callback may deactivate the object, which ends this routine: nothing runs after it.
  if (self->callback) self->callback();
}

}  // namespace Commons::Animations
