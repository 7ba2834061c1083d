#pragma once

#include <vector>

#include "platform/core/SceneObject.h"

namespace Commons::UI {

// Searches of an object's subtree that count only objects active in the hierarchy: nothing when
// the object itself is inactive, and inactive branches are skipped.
class ActiveSearch {
 public:
  template <class T>
  static T* First(const Platform::SceneObject& go) {
    return go.ActiveInHierarchy() ? go.GetComponentInChildren<T>(false) : nullptr;
  }
  template <class T>
  static std::vector<T*> All(const Platform::SceneObject& go) {
    return go.ActiveInHierarchy() ? go.GetComponentsInChildren<T>(false) : std::vector<T*>{};
  }
};

}  // namespace Commons::UI
