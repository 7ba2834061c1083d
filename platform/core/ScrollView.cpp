/*
 * Scrolls content horizontally by comparing screen rectangles in pixels and shifting the content's
 * local position by the difference. Start and frame callbacks both run Sync, which first applies a
 * bar value changed since the last sync and then lets the bar show where the content stands. Drag
 * and Reveal move the content directly and update the bar at once, so the next Sync doesn't pull
 * the content back. The version stored in barVersion_ tells the view's own writes to the bar from
 * anyone else's.
 */
#include "platform/core/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Platform {

namespace {
// The content's scroll range in pixels: how far its left edge may sit left of the viewport's.
struct Range {
  Rect view;
  Rect content;
  float travel = 0;
};

// False when the content is unset or either object lacks a LayoutRect; callers then leave the
// content where it is. Content 1000 wide in a view of 300 gives a travel of 700; narrower content
// gives 0.
bool RangeOf(const ScrollView& view, Range& out) {
  if (!view.content || !view.content->Rect()) return false;
  const LayoutRect* vr = view.Viewport().Rect();
  if (!vr) return false;
  out.view = vr->ScreenRect();
  out.content = view.content->Rect()->ScreenRect();
  out.travel = std::max(0.0f, out.content.width - out.view.width);
  return true;
}

// Local positions are in the parent's units, so 10 pixels under a parent of world scale 2 become 5
// units. The content must be set, which callers ensure through RangeOf.
void MoveContentBy(const ScrollView& view, float dxPixels) {
  SceneObject& content = *view.content;
  const float parentScale = content.Parent() ? content.Parent()->WorldScale().x : 1.0f;
  if (parentScale == 0) return;
  Vec3 local = content.LocalPosition();
  local.x += dxPixels / parentScale;
  content.SetLocalPosition(local);
}
}  // namespace

SceneObject& ScrollView::Viewport() const { return viewport ? *viewport : Object(); }

float ScrollView::HorizontalPosition() const {
  Range r;
  if (!RangeOf(*this, r) || r.travel <= 0) return 0;
  return std::clamp((r.view.x - r.content.x) / r.travel, 0.0f, 1.0f);
}

void ScrollView::SetHorizontalPosition(float value) {
  Range r;
  if (!RangeOf(*this, r)) return;
  // std::clamp would let NaN through into the position.
  value = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
  const float wanted = r.view.x - value * r.travel;
  MoveContentBy(*this, wanted - r.content.x);
}

void ScrollView::Drag(Vec2 deltaPixels) {
  ResolveReferences();
  Range r;
  if (!horizontal || !RangeOf(*this, r)) return;
  const float x = std::clamp(r.content.x + deltaPixels.x, r.view.x - r.travel, r.view.x);
  MoveContentBy(*this, x - r.content.x);
  BarFollows();
}

void ScrollView::Reveal(const Rect& box) {
  ResolveReferences();
  Range r;
  if (!horizontal || !RangeOf(*this, r)) return;
  float dx = 0;
  // The right edge is handled first and the left edge last, so the left wins for a wide box. With
  // a view from 0 to 300 and a box at 250, 400 wide, dx becomes -350, then -250.
  if (box.x + box.width > r.view.x + r.view.width) dx = r.view.x + r.view.width - (box.x + box.width);
  if (box.x + dx < r.view.x) dx = r.view.x - box.x;
  const float x = std::clamp(r.content.x + dx, r.view.x - r.travel, r.view.x);
  MoveContentBy(*this, x - r.content.x);
  BarFollows();
}

void ScrollView::BarFollows() {
  if (!horizontalScrollbar) return;
  Range r;
  if (RangeOf(*this, r) && r.content.width > 0)
    horizontalScrollbar->size = std::clamp(r.view.width / r.content.width, 0.0f, 1.0f);
  horizontalScrollbar->SetValue(HorizontalPosition());
  // SetValue returns early on an unchanged value, so a new size alone needs this call to reach the
  // handle.
  horizontalScrollbar->UpdateHandle();
  barVersion_ = horizontalScrollbar->ValueVersion();
}

void ScrollView::Sync() {
  ResolveReferences();
  if (!horizontalScrollbar) return;
  if (horizontalScrollbar->ValueVersion() != barVersion_) SetHorizontalPosition(horizontalScrollbar->Value());
  BarFollows();
}

void ScrollView::ResolveReferences() {
  if (contentPath_.empty() && viewportPath_.empty() && scrollbarPath_.empty()) return;
  std::string contentPath = std::move(contentPath_), viewportPath = std::move(viewportPath_),
              scrollbarPath = std::move(scrollbarPath_);
  // Cleared before the lookups, so a failed one throws once and not on every frame.
  contentPath_.clear();
  viewportPath_.clear();
  scrollbarPath_.clear();
  if (!contentPath.empty()) content = ObjectPath::Resolve(Object(), contentPath);
  if (!viewportPath.empty()) viewport = ObjectPath::Resolve(Object(), viewportPath);
  if (!scrollbarPath.empty()) {
    SceneObject* holder = ObjectPath::Resolve(Object(), scrollbarPath);
    horizontalScrollbar = holder->GetComponent<Scrollbar>();
    if (!horizontalScrollbar) throw NotFoundError("no Scrollbar on " + holder->Path());
  }
}

void ScrollView::OnStart() { Sync(); }

void ScrollView::OnFrame() { Sync(); }

void ScrollView::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("horizontal", horizontal);
  s.Read("vertical", vertical);
  s.Read("content", contentPath_);
  s.Read("viewport", viewportPath_);
  s.Read("horizontalScrollbar", scrollbarPath_);
}

void ScrollView::Remap(const CloneMap& map) {
  content = map.Map(content);
  viewport = map.Map(viewport);
  horizontalScrollbar = map.Map(horizontalScrollbar);
}

}  // namespace Platform
