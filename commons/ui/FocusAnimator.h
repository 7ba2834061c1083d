#pragma once

#include "commons/animations/Step.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Commons::UI {

// Brightens its object's image briefly at a fixed interval while the ambient motion is awake
// (Commons::Animations::Motion). Values are factors on the
// red, green and blue of the colour the image had when the routine started; alpha shows as 1.
class FocusAnimator : public Platform::ComponentOf<FocusAnimator> {
 public:
  static constexpr std::string_view kTypeName = "FocusAnimator";

  const Commons::Animations::StepTable transitionsFadeDelay{{1.0f, 1.5f}, {1.05f, 0.1f}, {1.09f, 0.1f}, {1.2f, 0.1f}};

  void OnStart() override;

 private:
  static Platform::Routine Focus(FocusAnimator* self);
};

}  // namespace Commons::UI
