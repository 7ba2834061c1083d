/*
 * Counts down from a duration fixed at the start and sets the cover's alpha to the share of time
 * left, leaving red, green and blue alone.
 */
#include "commons/animations/ScreenOpenAnimator.h"

#include "commons/animations/Motion.h"

#include "platform/core/Image.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Commons::Animations {

void ScreenOpenAnimator::OnStart() {
  duration_ = Motion::Duration(time);
  timer = duration_;
}

void ScreenOpenAnimator::OnFrame() {
  timer -= Platform::Runtime::Current().DeltaTime();
  // Returning here also keeps a duration of 0 from reaching the division below.
  if (timer <= 0) {
    Object().Destroy();
    return;
  }
  // With 0.1 s left of 0.5 the alpha is 0.2.
  if (auto* image = Object().GetComponent<Platform::Image>()) image->color.a = timer / duration_;
}

void ScreenOpenAnimator::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("time", time);
}

}  // namespace Commons::Animations
