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
  // Keeps a panel centred on its parent (the canvas) clear of the ad banner strip at the bottom
  // and of the top edge: a panel that reaches into either moves to the middle of the band between
  // them, and shrinks when it is taller than the band. A list of choices can make its panel too
  // tall for a short (3:4) screen.
  static void FitAboveBanner(Platform::SceneObject& panel);
  // One row from `padding` units after the container's left edge; the container is widened (or
  // narrowed) to hold the row with the same padding at its end.
  static void Row(Platform::SceneObject& container, float spacing, float padding);
};
