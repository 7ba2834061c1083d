#pragma once

#include "commons/animations/Step.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Commons::Animations {

// Pulses the alpha of its object's sprite display while the ambient motion is awake (Motion): the
// table forwards, then backwards, then a pause of `interval` seconds; at rest it shows the first
// step's alpha. The sprite shows white at the step's alpha.
class BlinkAnimator : public Platform::ComponentOf<BlinkAnimator> {
 public:
  static constexpr std::string_view kTypeName = "BlinkAnimator";

  BlinkAnimator() { UpdateProps(); }

  float interval = 2;
  Step transStep1{0.4f, 0.1f};
  Step transStep2{0.6f, 0.1f};
  Step transStep3{0.8f, 0.1f};
  Step transStep4{1.0f, 0.1f};
  // What the routine walks; rebuilt from the four steps only by UpdateProps.
  StepTable transitions;

  void UpdateProps();
  void OnStart() override;
  void ReadSettings(const nlohmann::json& settings) override;

 private:
  static Platform::Routine Blink(BlinkAnimator* self);
};

}  // namespace Commons::Animations
