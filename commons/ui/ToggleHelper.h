#pragma once

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

class ToggleHelper {
 public:
  // The first object of the list whose toggle is on; objects without a toggle are skipped.
  // nullptr when none is on.
  static Platform::SceneObject* GetSelection(const std::vector<Platform::SceneObject*>& gos);
};

}  // namespace Commons::UI
