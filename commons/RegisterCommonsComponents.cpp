/*
 * Enters this library's input detectors, animators and focus pulse in the one registry that
 * ComponentRegistry::Instance() returns. It hands over types and creates no component. The list is
 * explicit, so a new component has to be added here by hand, together with its include, before a
 * scene or template file can name it.
 */
#include "commons/RegisterCommonsComponents.h"

#include "commons/animations/BlinkAnimator.h"
#include "commons/animations/FadeAway.h"
#include "commons/animations/MoveInTime.h"
#include "commons/animations/MoveInTimeDirection.h"
#include "commons/animations/MoveInTimeDirectionThenDestroy.h"
#include "commons/animations/MoveInTimeThenDestroy.h"
#include "commons/animations/ScreenOpenAnimator.h"
#include "commons/animations/ScreenTransitionAnimator.h"
#include "commons/animations/TiltAnimator.h"
#include "commons/animations/TiltPlayerAnimator.h"
#include "commons/inputs/KeysArrowDetector.h"
#include "commons/inputs/MouseSwipeDetector.h"
#include "commons/inputs/MouseSwipeDetectorDiagonal.h"
#include "commons/inputs/TouchSwipeDetector.h"
#include "commons/ui/FocusAnimator.h"
#include "platform/core/ComponentRegistry.h"

namespace Commons {

// Has to run before the first scene or template that names one of these components is loaded,
// since the names are not known until then.
void RegisterCommonsComponents() {
  auto& registry = Platform::ComponentRegistry::Instance();
  registry.Register<Inputs::KeysArrowDetector>();
  registry.Register<Inputs::MouseSwipeDetector>();
  registry.Register<Inputs::MouseSwipeDetectorDiagonal>();
  registry.Register<Inputs::TouchSwipeDetector>();
  registry.Register<Animations::BlinkAnimator>();
  registry.Register<Animations::FadeAway>();
  registry.Register<Animations::TiltAnimator>();
  registry.Register<Animations::TiltPlayerAnimator>();
  // The four movers are entered one by one although they share a base: each has its own kTypeName,
  // so registering MoveInTime does not cover the classes derived from it.
  registry.Register<Animations::MoveInTime>();
  registry.Register<Animations::MoveInTimeThenDestroy>();
  registry.Register<Animations::MoveInTimeDirection>();
  registry.Register<Animations::MoveInTimeDirectionThenDestroy>();
  registry.Register<Animations::ScreenOpenAnimator>();
  registry.Register<Animations::ScreenTransitionAnimator>();
  registry.Register<UI::FocusAnimator>();
}

}  // namespace Commons
