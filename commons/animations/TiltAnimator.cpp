/*
 * Runs a scale pulse as a routine that walks a step table up and back down, either endlessly, as
 * OnStart asks here, or once.
 */
#include "commons/animations/TiltAnimator.h"

#include "commons/animations/Motion.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Commons::Animations {

StepTable TiltAnimator::BuildTable(float scaleMax) {
  // For a scaleMax of 1.05 the middle step is 0.05 / 3 + 1, about 1.017.
  return {{1.0f, 0.7f}, {(scaleMax - 1) / 3 + 1, 0.03f}, {scaleMax, 0.1f}};
}

Platform::Routine TiltAnimator::Pulse(Platform::Component* self, StepTable steps, bool forever) {
  const double since = Platform::Runtime::Current().Time();
  do {
    // The endless form also rests when input has been idle; a single pulse heeds only reduced
    // motion.
    if (forever ? !Motion::AmbientAwake(since) : Motion::Reduced()) {
      self->Object().SetLocalScale({1, 1, 1});
      if (!forever) co_return;
      co_await Platform::WaitSeconds(Motion::AMBIENT_POLL);
      // In a do-while this jumps to the condition, which is true here, so the test above runs
      // again.
      continue;
    }
    for (const Step& step : steps) {
      self->Object().SetLocalScale({step[0], step[0], step[0]});
      co_await Platform::WaitSeconds(step[1]);
    }
    // The last step is applied a second time, so its wait counts twice: 0.2 s at the peak.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
      self->Object().SetLocalScale({(*it)[0], (*it)[0], (*it)[0]});
      co_await Platform::WaitSeconds((*it)[1]);
    }
  } while (forever);
}

void TiltAnimator::OnStart() {
  transitionsFadeDelay = BuildTable(ScaleMax);
  StartRoutine(Pulse(this, transitionsFadeDelay, true));
}

void TiltAnimator::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("ScaleMax", ScaleMax);
}

}  // namespace Commons::Animations
