#include "commons/animations/TiltPlayerAnimator.h"

#include "commons/animations/TiltAnimator.h"
#include "platform/core/Settings.h"

namespace Commons::Animations {

void TiltPlayerAnimator::OnStart() {
  transitionsFadeDelay = TiltAnimator::BuildTable(ScaleMax);
  Play();
}

void TiltPlayerAnimator::Play() {
  // Before the first run the table is not built yet; build it from the current ScaleMax.
  if (transitionsFadeDelay.empty()) transitionsFadeDelay = TiltAnimator::BuildTable(ScaleMax);
  StartRoutine(TiltAnimator::Pulse(this, transitionsFadeDelay, false));
}

void TiltPlayerAnimator::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("ScaleMax", ScaleMax);
}

}  // namespace Commons::Animations
