#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace Platform {

class Runtime;
class Scene;
class SceneObject;

// Where a finger goes to touch an object, for scripted and browser tests: the object is the first
// active one matching a "/"-separated path of name prefixes, each searched depth first below the
// previous one; the point is the centre of its layout rectangle, on a canvas or, seen through the
// main camera, in the world.
class TapTarget {
 public:
  static SceneObject* Find(Scene& scene, std::string_view path);
  // The centre as fractions of the screen from its top left (as touch positions are given);
  // nothing when the object is not active or has no layout rectangle.
  static std::optional<Vec2> Centre(Runtime& runtime, std::string_view path);
};

}  // namespace Platform
