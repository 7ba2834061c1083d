#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Commons::Animations {

// Moves its object in a straight line from `begin` to `end` (world positions) over
// `time_for_move` seconds (shortened under reduced motion, Motion), counting down on every frame.
// Once the time is up it stays where the last frame with time left put it.
class MoveInTime : public Platform::ComponentOf<MoveInTime> {
 public:
  static constexpr std::string_view kTypeName = "MoveInTime";

  Platform::Vec3 begin;
  Platform::Vec3 end;
  float time_for_move = 0.7f;
  float timer = 0;

  void OnStart() override;
  void OnFrame() override;
  void ReadSettings(const nlohmann::json& settings) override;

 private:
  float duration_ = 0;  // this run's time_for_move
};

}  // namespace Commons::Animations
