#pragma once

#include <memory>

#include "platform/core/Sprite.h"

namespace Commons::UI {

// The sprite of one button variant; null when the resource is missing.
class ButtonStyle {
 public:
  std::shared_ptr<Platform::Sprite> Sprite;

  ButtonStyle() = default;
};

}  // namespace Commons::UI
