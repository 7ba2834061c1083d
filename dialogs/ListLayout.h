#pragma once

#include "platform/core/Math.h"

namespace Platform {
class SceneObject;
}

// Places the copies that the dialogs make from their templates: the copies come out stacked on
// the template's spot, so the dialogs lay out the active children of the container themselves.
// Every cell takes the size of the first active child; inactive children (the templates) are left
// where they are.
class ListLayout {
 public:
  ListLayout() = delete;

  // A grid of `columns`, filled row by row in sibling order, centred across the container and
  // starting `top` units below its top edge. When the rows need more height than the container
  // has, the container and its parent (the panel around it) grow by the difference.
  static void Grid(Platform::SceneObject& container, int columns, Platform::Vec2 spacing, float top);
  // One row from `padding` units after the container's left edge; the container is widened (or
  // narrowed) to hold the row with the same padding at its end.
  static void Row(Platform::SceneObject& container, float spacing, float padding);
};
