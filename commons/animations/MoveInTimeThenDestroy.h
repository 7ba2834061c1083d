#pragma once

#include "commons/animations/MoveInTime.h"

namespace Commons::Animations {

// MoveInTime that removes its object, children included, on the frame its time runs out.
class MoveInTimeThenDestroy : public Platform::ComponentOf<MoveInTimeThenDestroy, MoveInTime> {
 public:
  static constexpr std::string_view kTypeName = "MoveInTimeThenDestroy";

  void OnFrame() override;
};

}  // namespace Commons::Animations
