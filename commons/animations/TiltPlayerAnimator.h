#pragma once

#include "commons/animations/Step.h"
#include "platform/core/Component.h"

namespace Commons::Animations {

// The scale pulse of TiltAnimator played once when the component first runs and once more at
// every Play(); runs started together proceed side by side.
class TiltPlayerAnimator : public Platform::ComponentOf<TiltPlayerAnimator> {
 public:
  static constexpr std::string_view kTypeName = "TiltPlayerAnimator";

  float ScaleMax = 1.05f;
  StepTable transitionsFadeDelay;

  void OnStart() override;
  void Play();
  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Commons::Animations
