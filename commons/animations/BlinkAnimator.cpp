#include "commons/animations/BlinkAnimator.h"

#include "commons/animations/Motion.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"
#include "platform/core/SpriteDisplay.h"

namespace Commons::Animations {

void BlinkAnimator::UpdateProps() { transitions = {transStep1, transStep2, transStep3, transStep4}; }

void BlinkAnimator::OnStart() { StartRoutine(Blink(this)); }

namespace {

// Looked up at every step: a display removed meanwhile must not be written through a stale pointer.
void SetAlpha(const BlinkAnimator& self, float alpha) {
  if (auto* display = self.Object().GetComponent<Platform::SpriteDisplay>())
    display->color = Platform::Color(1, 1, 1, alpha);
}

}  // namespace

Platform::Routine BlinkAnimator::Blink(BlinkAnimator* self) {
  if (!self->Object().GetComponent<Platform::SpriteDisplay>()) co_return;
  const double since = Platform::Runtime::Current().Time();
  while (true) {
    // The table is read again at every pass so that UpdateProps takes effect on the next one.
    const StepTable forward = self->transitions;
    if (!Motion::AmbientAwake(since)) {
      // At rest it shows the table's first alpha, where a pass also ends.
      if (!forward.empty()) SetAlpha(*self, forward.front()[0]);
      co_await Platform::WaitSeconds(Motion::AMBIENT_POLL);
      continue;
    }
    for (const Step& step : forward) {
      SetAlpha(*self, step[0]);
      co_await Platform::WaitSeconds(step[1]);
    }
    const StepTable reverse = self->transitions;
    for (auto it = reverse.rbegin(); it != reverse.rend(); ++it) {
      SetAlpha(*self, (*it)[0]);
      co_await Platform::WaitSeconds((*it)[1]);
    }
    co_await Platform::WaitSeconds(self->interval);
  }
}

void BlinkAnimator::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("interval", interval);
  s.Read("transStep1", transStep1);
  s.Read("transStep2", transStep2);
  s.Read("transStep3", transStep3);
  s.Read("transStep4", transStep4);
  // Settings from a file are the component's initial values, as the defaults are.
  UpdateProps();
}

}  // namespace Commons::Animations
