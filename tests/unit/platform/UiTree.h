#pragma once

#include <string>

#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

// Builds small UI trees in code: a canvas whose units are screen pixels (reference resolution =
// screen size), and rectangles placed by their lower-left corner in the parent's rectangle.
namespace UiTree {

inline Platform::SceneObject& AddCanvas(Platform::Scene& scene, const std::string& name, int sortingOrder = 0) {
  Platform::SceneObject& root = scene.AddRoot(name);
  auto& canvas = root.AddComponent<Platform::Canvas>();
  canvas.referenceResolution = {540, 960};
  canvas.sortingOrder = sortingOrder;
  root.AddComponent<Platform::LayoutRect>();
  return root;
}

// A child rectangle at (x, y) from the parent's lower-left corner, w by h, with an Image.
inline Platform::SceneObject& AddBox(Platform::SceneObject& parent, const std::string& name, float x, float y, float w,
                                     float h, bool image = true) {
  Platform::SceneObject& o = parent.AddChild(name);
  auto& rect = o.AddComponent<Platform::LayoutRect>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.sizeDelta = {w, h};
  rect.anchoredPosition = {x, y};
  if (image) o.AddComponent<Platform::Image>();
  return o;
}

}  // namespace UiTree
