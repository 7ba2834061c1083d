#pragma once

#include "platform/core/Component.h"

namespace Commons::UI {

// Puts its object after its siblings (drawn over them) each time the object becomes active.
class BringToFront : public Platform::ComponentOf<BringToFront> {
 public:
  static constexpr std::string_view kTypeName = "BringToFront";
  void OnActivate() override;
};

}  // namespace Commons::UI
