/*
 * Finds the UI object under a point. Canvases lists the active canvases from back to front;
 * HitTest goes through that list backwards and searches each canvas's tree for an object that
 * TakesHits accepts. The search runs against the drawing order, so the first hit is the topmost
 * and ends it.
 */
#include "platform/core/UiOrder.h"

#include <algorithm>

#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScrollView.h"
#include "platform/core/Scrollbar.h"
#include "platform/core/TextLabel.h"

namespace Platform {

std::vector<SceneObject*> UiOrder::Canvases(const Scene& scene) {
  std::vector<SceneObject*> canvases;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    const SceneObject& root = scene.Root(i);
    if (!root.ActiveSelf() || root.IsDestroyed()) continue;
    root.Walk(false, [&](const SceneObject& o) {
      if (o.IsCanvasRoot()) {
        canvases.push_back(const_cast<SceneObject*>(&o));
      }
      return true;
    });
  }
  // Stable, so equal orders keep tree order: A, B, C with orders 1, 0, 1 become B, A, C, and C is
  // tested first.
  std::stable_sort(canvases.begin(), canvases.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  return canvases;
}

std::unordered_set<const SceneObject*> UiOrder::Viewports(const SceneObject& root) {
  std::unordered_set<const SceneObject*> viewports;
  for (const ScrollView* view : root.GetComponentsInChildren<ScrollView>()) viewports.insert(&view->Viewport());
  return viewports;
}

bool UiOrder::TakesHits(const SceneObject& object) {
  if (!object.Rect()) return false;
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled && image->raycastTarget) return true;
  // Reached also when an image on the same object takes no hits, so its label still can.
  if (const TextLabel* label = object.GetComponent<TextLabel>())
    return label->enabled && label->raycastTarget && !label->Text().empty();
  return false;
}

namespace {
SceneObject* HitIn(SceneObject& object, Vec2 point, const std::unordered_set<const SceneObject*>& viewports) {
  const bool clips = viewports.count(&object) > 0;
  const bool inside = object.Rect() && object.Rect()->ScreenRect().Contains(point);
  // A point outside a viewport skips everything below it. Other objects don't clip, so their
  // children are searched even when the point misses the parent.
  if (!clips || inside) {
    // Later siblings are drawn over earlier ones.
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
      SceneObject& child = object.Child(i);
      if (!child.ActiveSelf() || child.IsDestroyed()) continue;
      if (SceneObject* hit = HitIn(child, point, viewports)) return hit;
    }
  }
  // Children lie over their parent, so it is considered only after they have all missed.
  if (inside && UiOrder::TakesHits(object)) return &object;
  return nullptr;
}
}  // namespace

SceneObject* UiOrder::HitTest(const Scene& scene, Vec2 point) {
  std::vector<SceneObject*> canvases = Canvases(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const auto viewports = Viewports(**it);
    if (SceneObject* hit = HitIn(**it, point, viewports)) return hit;
  }
  return nullptr;
}

}  // namespace Platform
