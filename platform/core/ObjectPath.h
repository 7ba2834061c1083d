#pragma once

#include <string_view>

namespace Platform {

class SceneObject;

// References between objects in scene files: a "/"-separated path from the component's object,
// where ".." is the parent, "." the object itself and any other segment the first child of that
// name (inactive children included). "" means no reference.
class ObjectPath {
 public:
  // nullptr for ""; NotFoundError naming the path when a segment does not exist.
  static SceneObject* Resolve(SceneObject& from, std::string_view path);
};

}  // namespace Platform
