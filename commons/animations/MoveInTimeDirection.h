#pragma once

#include "commons/animations/MoveInTime.h"

namespace Commons::Animations {

// MoveInTime by an offset: from wherever the object is when it first runs, by `move`.
class MoveInTimeDirection : public Platform::ComponentOf<MoveInTimeDirection, MoveInTime> {
 public:
  static constexpr std::string_view kTypeName = "MoveInTimeDirection";

  Platform::Vec3 move{0, 100, 0};

  void OnStart() override;
  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Commons::Animations
