#pragma once

#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

class Scene;
class SceneObject;

// The order in which screen-space UI is drawn, shared by the renderer and the pointer hit test:
// top-level canvases by ascending sorting order (tree order among equals), each subtree in
// pre-order, so later siblings are drawn over earlier ones. Scroll view viewports clip their
// children.
class UiOrder {
 public:
  // Active top-level canvas objects in drawing order.
  static std::vector<SceneObject*> Canvases(const Scene& scene);
  // The viewports of the active scroll views under `root`.
  static std::unordered_set<const SceneObject*> Viewports(const SceneObject& root);
  // Whether the object takes pointer hits: an enabled Image or TextLabel with raycastTarget, the
  // label only when it has text.
  static bool TakesHits(const SceneObject& object);
  // The topmost object under `point` (pixels, y up) that takes hits, or nullptr.
  static SceneObject* HitTest(const Scene& scene, Vec2 point);
};

}  // namespace Platform
