#pragma once

#include "commons/animations/MoveInTimeDirection.h"

namespace Commons::Animations {

// MoveInTimeDirection that removes its object, children included, when its time runs out.
class MoveInTimeDirectionThenDestroy
    : public Platform::ComponentOf<MoveInTimeDirectionThenDestroy, MoveInTimeDirection> {
 public:
  static constexpr std::string_view kTypeName = "MoveInTimeDirectionThenDestroy";

  void OnFrame() override;
};

}  // namespace Commons::Animations
