/*
 * Dims the sprite step by step in a routine: each step scales the alpha of the remembered colour
 * and waits, and after the last wait the callback runs.
 */
#include "commons/animations/FadeAway.h"

#include "commons/animations/Motion.h"

#include "platform/core/SceneObject.h"
#include "platform/core/SpriteDisplay.h"

namespace Commons::Animations {

void FadeAway::OnStart() { StartFade(); }

void FadeAway::StartFade() { StartRoutine(Fade(this)); }

Platform::Routine FadeAway::Fade(FadeAway* self) {
  if (auto* display = self->Object().GetComponent<Platform::SpriteDisplay>(); display && !self->col)
    self->col = display->color;
  // A copy, so that changing the table during a wait cannot disturb the loop.
  const StepTable steps = self->transitionsFadeDelay;
  for (const Step& step : steps) {
    if (auto* display = self->Object().GetComponent<Platform::SpriteDisplay>(); display && self->col) {
      const Platform::Color col = *self->col;
      // With a remembered alpha of 0.8 the 0.7 step gives 0.56, whatever the step before left.
      display->color = Platform::Color(col.r, col.g, col.b, col.a * step[0]);
    }
    co_await Platform::WaitSeconds(Motion::Duration(step[1]));
  }
  // The callback may deactivate the object, which ends this routine: nothing runs after it.
  if (self->callback) self->callback();
}

}  // namespace Commons::Animations
