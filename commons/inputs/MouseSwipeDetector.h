#pragma once

#include "commons/inputs/InputDetector.h"
#include "platform/core/Math.h"

namespace Commons::Inputs {

// A drag of the primary button read on the two axes; the longer axis wins, ties go vertical.
class MouseSwipeDetector : public Platform::ComponentOf<MouseSwipeDetector, InputDetector> {
 public:
  static constexpr std::string_view kTypeName = "MouseSwipeDetector";

  Platform::Vec2 initialPos;

  void OnFrame() override;
};

}  // namespace Commons::Inputs
