#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {
class SceneObject;
}

namespace Commons::Animations {

// Makes the grey cover that a screen fades out when it opens (see ScreenOpenAnimator).
class ScreenTransitionAnimator : public Platform::ComponentOf<ScreenTransitionAnimator> {
 public:
  static constexpr std::string_view kTypeName = "ScreenTransitionAnimator";

  // Mid-grey, transparent until the opening animator sets its alpha.
  static Platform::Color shadowColor;

  // Gives `go` (an object under the screen's canvas without an image) a plain image in
  // shadowColor and a rectangle large enough to cover any screen. Returns `go`.
  static Platform::SceneObject& InitShade(Platform::SceneObject& go);
};

}  // namespace Commons::Animations
