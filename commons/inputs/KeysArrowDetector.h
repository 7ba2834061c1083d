#pragma once

#include "commons/inputs/InputDetector.h"

namespace Commons::Inputs {

// Arrow keys, on release: at most one direction per frame, up first, then down, right, left.
class KeysArrowDetector : public Platform::ComponentOf<KeysArrowDetector, InputDetector> {
 public:
  static constexpr std::string_view kTypeName = "KeysArrowDetector";

  void OnFrame() override;
};

}  // namespace Commons::Inputs
