/*
 * Positions a container's active children as a centred grid or a single row, and keeps a panel
 * inside the free band of its parent. Grid and Row collect the cells first, give them all the
 * first one's size, then hang them from the container's top-left corner, so going down means a
 * negative y. Children must be active before the call to get a place. FitAboveBanner measures the
 * panel's height, so it belongs after a Grid call that may have grown that panel.
 */
#include "dialogs/ListLayout.h"

#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/SceneObject.h"

namespace {

std::vector<Platform::LayoutRect*> ActiveCells(const Platform::SceneObject& container) {
  std::vector<Platform::LayoutRect*> cells;
  for (std::size_t i = 0; i < container.ChildCount(); ++i) {
    Platform::SceneObject& child = container.Child(i);
    if (!child.ActiveSelf() || child.IsDestroyed()) continue;
    if (Platform::LayoutRect* rect = child.Rect()) cells.push_back(rect);
  }
  return cells;
}

// Fixed-size cell hung from the container's top-left corner.
void Place(Platform::LayoutRect& cell, Platform::Vec2 size, Platform::Vec2 topLeft) {
  cell.anchorMin = {0, 1};
  cell.anchorMax = {0, 1};
  cell.pivot = {0, 1};
  cell.sizeDelta = size;
  cell.anchoredPosition = topLeft;
}

Platform::LayoutRect& RectOf(Platform::SceneObject& container) {
  Platform::LayoutRect* rect = container.Rect();
  if (rect == nullptr) throw Platform::ArgumentError(container.Name() + ": a list container needs a LayoutRect");
  return *rect;
}

}  // namespace

void ListLayout::Grid(Platform::SceneObject& container, int columns, Platform::Vec2 spacing, float top) {
  if (columns < 1) throw Platform::ArgumentError("ListLayout::Grid: columns must be at least 1");
  const Platform::Vec2 area = RectOf(container).Size();
  const std::vector<Platform::LayoutRect*> cells = ActiveCells(container);
  if (cells.empty()) return;
  const Platform::Vec2 size = cells.front()->Size();
  // Gaps lie only between columns: 3 columns of 100 with spacing 10 take 3 * 100 + 2 * 10 = 320,
  // so in an area 400 wide the grid starts at 40.
  const float width = static_cast<float>(columns) * size.x + static_cast<float>(columns - 1) * spacing.x;
  const float left = (area.x - width) / 2;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto column = static_cast<float>(i % static_cast<std::size_t>(columns));
    const auto row = static_cast<float>(i / static_cast<std::size_t>(columns));
    Place(*cells[i], size, {left + column * (size.x + spacing.x), -(top + row * (size.y + spacing.y))});
  }
  // Rounded up so that a part-filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const auto rows =
      static_cast<float>((cells.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
  const float extra = top + rows * size.y + (rows - 1) * spacing.y - area.y;
  if (extra <= 0) return;
  for (Platform::SceneObject* grown : {&container, container.Parent()}) {
    if (grown == nullptr || grown->Rect() == nullptr) continue;
    Platform::LayoutRect& rect = *grown->Rect();
    rect.SetSize({rect.Size().x, rect.Size().y + extra});
  }
}

void ListLayout::FitAboveBanner(Platform::SceneObject& panel) {
  constexpr float bottom = 150, top = 40;  // canvas units: the banner strip, a margin
  const Platform::SceneObject* parent = panel.Parent();
  if (parent == nullptr || parent->Rect() == nullptr) return;
  Platform::LayoutRect& rect = RectOf(panel);
  const float area = parent->Rect()->Size().y;
  const Platform::Vec3 scale = panel.LocalScale();
  const float height = rect.Size().y * scale.y;
  const float gap = (area - height) / 2;
  // Raising the panel widens the lower gap and narrows the upper one by the same amount, hence the
  // opposite signs.
  if (gap + rect.anchoredPosition.y >= bottom && gap - rect.anchoredPosition.y >= top) return;
  const float band = area - bottom - top;
  if (height > band && height > 0) {
    const float shrink = band / height;
    panel.SetLocalScale({scale.x * shrink, scale.y * shrink, scale.z});
  }
  // Half the difference of the margins centres the panel in the band: in an area of 1000, a panel
  // of 900 is scaled by 810 / 900 and raised by 55, so it spans 150 to 960.
  rect.anchoredPosition.y = (bottom - top) / 2;
}

void ListLayout::Row(Platform::SceneObject& container, float spacing, float padding) {
  Platform::LayoutRect& rect = RectOf(container);
  const std::vector<Platform::LayoutRect*> cells = ActiveCells(container);
  const Platform::Vec2 area = rect.Size();
  const Platform::Vec2 size = cells.empty() ? Platform::Vec2{0, 0} : cells.front()->Size();
  const float top = (area.y - size.y) / 2;
  float x = padding;
  for (Platform::LayoutRect* cell : cells) {
    Place(*cell, size, {x, -top});
    x += size.x + spacing;
  }
  // x already includes a gap after the last cell, which is taken off: 3 cells of 100 with spacing
  // 10 and padding 20 leave x at 350 and give 360.
  const float width = cells.empty() ? 2 * padding : x - spacing + padding;
  rect.SetSize({width, area.y});
}
