#pragma once

#include "platform/core/Component.h"

namespace Commons::Animations {

// Fades the screen cover out over `time` seconds (shortened under reduced motion), then removes it.
class ScreenOpenAnimator : public Platform::ComponentOf<ScreenOpenAnimator> {
 public:
  static constexpr std::string_view kTypeName = "ScreenOpenAnimator";

  float time = 0.5f;
  float timer = 0;

  void OnStart() override;
  void OnFrame() override;
  void ReadSettings(const nlohmann::json& settings) override;

 private:
  float duration_ = 0;
};

}  // namespace Commons::Animations
