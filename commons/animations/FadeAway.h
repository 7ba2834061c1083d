#pragma once

#include <functional>
#include <optional>

#include "commons/animations/Step.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NotCopied.h"
#include "platform/core/Routine.h"

namespace Commons::Animations {

// Fades its object's sprite display out once (quicker under reduced motion), then calls back. Every run starts from the
// colour the display had when the first run began, so replays do not compound.
class FadeAway : public Platform::ComponentOf<FadeAway> {
 public:
  static constexpr std::string_view kTypeName = "FadeAway";
  using Callback = std::function<void()>;

  // Belongs to the owner of the original; a copy gets its own from its owner.
  Platform::NotCopied<Callback> callback;
  StepTable transitionsFadeDelay{{1.0f, 0.2f}, {0.7f, 0.1f}, {0.4f, 0.05f}, {0.2f, 0.05f}};
  // Taken when the first run begins; a copy takes its own.
  Platform::NotCopied<std::optional<Platform::Color>> col;

  void OnStart() override;
  // Starts one more run; a run already going is not stopped.
  void StartFade();

 private:
  static Platform::Routine Fade(FadeAway* self);
};

}  // namespace Commons::Animations
