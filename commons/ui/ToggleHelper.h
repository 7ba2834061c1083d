#pragma once

#include <vector>

#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

class ToggleHelper {
 public:
  // The first object of the list whose toggle is on; objects without a toggle are skipped.
  // nullptr when none is on. Destroyed objects are skipped.
  static Platform::SceneObject* GetSelection(const std::vector<Platform::Handle<Platform::SceneObject>>& gos);
};

}  // namespace Commons::UI
