/*
 * Finds objects in a tree, binds clicks to them and tests screen points against them. The hit test
 * projects the object's world position through the main camera to pixels, scales its LayoutRect
 * size by the pixels per world unit, and compares the point with the box around that centre.
 * Screen size and camera are read anew at each call, so nothing here goes stale when either
 * changes.
 */
#include "commons/SceneObjectExtensions.h"

#include <string>

#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"

namespace Commons {
Platform::SceneObject& SceneObjectExtensions::FindChild(Platform::SceneObject* parent, std::string_view nameOrPrefix,
                                                        bool includeInactive) {
  if (!parent) throw Platform::NotFoundError(std::string(nameOrPrefix));
  const Platform::SceneObject* found = nullptr;
  parent->Walk(includeInactive, [&](const Platform::SceneObject& o) {
    if (o.Name().starts_with(nameOrPrefix)) found = &o;
    // Returning false ends the walk at the first match; going on would let a later match replace
    // it.
    return found == nullptr;
  });
  if (!found) throw Platform::NotFoundError(std::string(nameOrPrefix));
  // Walk hands out const objects; the cast gives back the write access the caller already had
  // through `parent`.
  return const_cast<Platform::SceneObject&>(*found);
}

void SceneObjectExtensions::OnClick(Platform::SceneObject* go, std::function<void()> action) {
  if (!go) throw Platform::NotFoundError("OnClick: no object");
  Platform::Button* button = go->GetComponent<Platform::Button>();
  if (!button) throw Platform::NotFoundError(go->Name() + " has no Button");
  button->AddListener(std::move(action));
}

float SceneObjectExtensions::ScreenRatio() {
  const auto& runtime = Platform::Runtime::Current();
  // With a screen 540 pixels wide and a view 10.8 units wide the ratio is 50 pixels per unit.
  const double viewWidth = Platform::Camera::RequireMain().ViewWidth(runtime.ScreenWidth(), runtime.ScreenHeight());
  return static_cast<float>(runtime.ScreenWidth()) / static_cast<float>(viewWidth);
}

Platform::Vec2 SceneObjectExtensions::ScreenPosition(const Platform::SceneObject& go) {
  const auto& runtime = Platform::Runtime::Current();
  return Platform::Camera::RequireMain()
      .WorldToScreenPoint(go.WorldPosition(), runtime.ScreenWidth(), runtime.ScreenHeight())
      .XY();
}

Platform::Vec2 SceneObjectExtensions::ScreenSize(const Platform::SceneObject& go) {
  const Platform::LayoutRect* rect = go.Rect();
  if (!rect) throw Platform::NotFoundError(go.Name() + " has no LayoutRect");
  const float ratio = ScreenRatio();
  const Platform::Vec2 size = rect->Size();
  // The ratio taken across the width serves for the height too, so a world unit must cover as many
  // pixels both ways.
  return {size.x * ratio, size.y * ratio};
}

bool SceneObjectExtensions::IsInSameArea(const Platform::SceneObject& go, Platform::Vec2 p) {
  const Platform::Vec2 centre = ScreenPosition(go);
  const Platform::Vec2 size = ScreenSize(go);
  const Platform::Vec2 lower = centre - size * 0.5f;
  const Platform::Vec2 upper = centre + size * 0.5f;
  // At 50 pixels per unit a 2x1 rect centred on (270, 480) spans x 220 to 320 and y 455 to 505; a
  // point at x = 320 is outside, and a rect of zero size contains no point.
  return lower.x < p.x && p.x < upper.x && lower.y < p.y && p.y < upper.y;
}

}  // namespace Commons
