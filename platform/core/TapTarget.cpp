/*
 * Turns a path of name prefixes into a point on the screen. Find takes the path one part at a
 * time: the first part is matched against the scene's roots and their descendants, a later one
 * only below the previous match. Centre takes the middle of the found object's layout rectangle
 * and scales it by the screen size.
 */
#include "platform/core/TapTarget.h"

#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Platform {

namespace {
// The first active object below `root` (itself excluded) whose name begins with `prefix`.
SceneObject* FindPrefix(SceneObject& root, std::string_view prefix) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    SceneObject& child = root.Child(i);
    if (!child.ActiveSelf() || child.IsDestroyed()) continue;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // starts-with test.
    if (child.Name().rfind(prefix, 0) == 0) return &child;
    if (SceneObject* found = FindPrefix(child, prefix)) return found;
  }
  return nullptr;
}
}  // namespace

SceneObject* TapTarget::Find(Scene& scene, std::string_view path) {
  SceneObject* at = nullptr;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (at) {
      at = FindPrefix(*at, part);
    } else {
      for (std::size_t i = 0; i < scene.RootCount() && !at; ++i) {
        SceneObject& root = scene.Root(i);
        if (!root.ActiveSelf() || root.IsDestroyed()) continue;
        at = root.Name().rfind(part, 0) == 0 ? &root : FindPrefix(root, part);
      }
    }
    // There is no going back: when a later part fails, the result is null even if another object
    // would have matched the earlier part.
    if (!at || slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
}

std::optional<Vec2> TapTarget::Centre(Runtime& runtime, std::string_view path) {
  SceneObject* object = Find(runtime.ActiveScene(), path);
  const LayoutRect* rect = object ? object->GetComponent<LayoutRect>() : nullptr;
  if (!rect) return std::nullopt;
  const Rect box = rect->ScreenRect();
  Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};  // pixels, y up, on a canvas
  if (!Canvas::Nearest(*object)) {
    // A rectangle in the world, such as the area of the board that takes swipes.
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    centre = camera->WorldToScreenPoint({centre.x, centre.y, 0}, runtime.ScreenWidth(), runtime.ScreenHeight()).XY();
  }
  // Flips y to count from the top: 150 on a screen 600 high gives 0.75.
  return Vec2{centre.x / static_cast<float>(runtime.ScreenWidth()),
              1 - centre.y / static_cast<float>(runtime.ScreenHeight())};
}

}  // namespace Platform
