#pragma once

#include "commons/animations/Step.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Commons::Animations {

// Pulses the uniform scale of its object: rest at 1, swell to ScaleMax and back, again and again
// while the ambient motion is awake (Motion), resting at 1 in between.
class TiltAnimator : public Platform::ComponentOf<TiltAnimator> {
 public:
  static constexpr std::string_view kTypeName = "TiltAnimator";

  // Read once, when the component first runs.
  float ScaleMax = 1.05f;
  StepTable transitionsFadeDelay;

  // (1, 0.7), (a third of the way to scaleMax, 0.03), (scaleMax, 0.1).
  static StepTable BuildTable(float scaleMax);
  // One forward and one reverse pass over `steps`, setting the object's scale absolutely; with
  // `forever`, passes while the ambient motion is awake. Under reduced motion the scale rests at 1.
  static Platform::Routine Pulse(Platform::Component* self, StepTable steps, bool forever);

  void OnStart() override;
  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Commons::Animations
