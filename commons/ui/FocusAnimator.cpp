/*
 * Runs an endless brightness pulse on the object's image. OnStart launches one routine, which
 * plays the step table forwards and then backwards, with Tint writing each colour. While the
 * ambient motion sleeps, it shows the plain colour and polls.
 */
#include "commons/ui/FocusAnimator.h"

#include "commons/animations/Motion.h"
#include "platform/core/Image.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace Commons::UI {

void FocusAnimator::OnStart() { StartRoutine(Focus(this)); }

namespace {

void Tint(const FocusAnimator& self, Platform::Color captured, float factor) {
  if (auto* image = self.Object().GetComponent<Platform::Image>())
    image->color = Platform::Color(captured.r * factor, captured.g * factor, captured.b * factor, 1);
}

}  // namespace

Platform::Routine FocusAnimator::Focus(FocusAnimator* self) {
  const Platform::Image* image = self->Object().GetComponent<Platform::Image>();
  if (!image) co_return;
  // Captured once, so each factor applies to the starting colour and the tints do not compound.
  const Platform::Color captured = image->color;
  const Commons::Animations::StepTable steps = self->transitionsFadeDelay;
  const double since = Platform::Runtime::Current().Time();
  while (true) {
    if (!Commons::Animations::Motion::AmbientAwake(since)) {
      Tint(*self, captured, 1);
      co_await Platform::WaitSeconds(Commons::Animations::Motion::AMBIENT_POLL);
      continue;
    }
    for (const auto& step : steps) {
      Tint(*self, captured, step[0]);
      co_await Platform::WaitSeconds(step[1]);
    }
    // The last step repeats at the turn: factor 1.2 shows for 0.2 s, and 1.0 for 3 s between
    // pulses.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
      Tint(*self, captured, (*it)[0]);
      co_await Platform::WaitSeconds((*it)[1]);
    }
  }
}

}  // namespace Commons::UI
