#pragma once

#include <memory>

#include "commons/ui/Script.h"

namespace Commons::UI {

// Eight text styles; any entry may be null (the typography step then falls back to body1).
class Typography {
 public:
  std::shared_ptr<Script> caption;
  std::shared_ptr<Script> button;
  std::shared_ptr<Script> body1;
  std::shared_ptr<Script> body2;
  std::shared_ptr<Script> subhead;
  std::shared_ptr<Script> title;
  std::shared_ptr<Script> headline;
  std::shared_ptr<Script> display1;

  Typography() = default;
};

}  // namespace Commons::UI
