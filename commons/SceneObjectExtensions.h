#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace Commons {

// Reaching into a screen's object tree: find by name prefix, bind clicks, hit-test on screen.
class SceneObjectExtensions {
 public:
  SceneObjectExtensions() = delete;

  // The first object of `parent`'s subtree, in depth-first pre-order with `parent` itself first,
  // whose name begins with `nameOrPrefix`. Without includeInactive, descendants whose own flag is
  // off are skipped with their subtree (`parent` and its active descendants are searched even
  // when `parent` is inactive). NotFoundError with `nameOrPrefix` as its message when nothing
  // matches or `parent` is absent.
  static Platform::SceneObject& FindChild(Platform::SceneObject* parent, std::string_view nameOrPrefix,
                                          bool includeInactive = false);
  static Platform::SceneObject& FindChild(Platform::SceneObject& parent, std::string_view nameOrPrefix,
                                          bool includeInactive = false) {
    return FindChild(&parent, nameOrPrefix, includeInactive);
  }

  // One more click listener on the Button of `go`; NotFoundError when it has none.
  static void OnClick(Platform::SceneObject* go, std::function<void()> action);
  static void OnClick(Platform::SceneObject& go, std::function<void()> action) { OnClick(&go, std::move(action)); }

  // Whether a screen pixel lies strictly inside the on-screen rectangle of `go` (its LayoutRect
  // size in world units, centred on its position, seen through the main camera).
  static bool IsInSameArea(const Platform::SceneObject& go, Platform::Vec2 positionInPixel);

 private:
  static Platform::Vec2 ScreenPosition(const Platform::SceneObject& go);
  static Platform::Vec2 ScreenSize(const Platform::SceneObject& go);
  // Screen pixels per world unit across the width.
  static float ScreenRatio();
};

}  // namespace Commons
