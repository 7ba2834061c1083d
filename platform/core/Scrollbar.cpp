#include "platform/core/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Platform {

namespace {
// Along the bar's axis: where it starts and how long it is, in pixels.
struct Span {
  float start = 0;
  float length = 0;
};

Span BarSpan(const Scrollbar& bar) {
  const LayoutRect* rect = bar.Object().Rect();
  if (!rect) return {};
  const Rect r = rect->ScreenRect();
  if (bar.direction == Scrollbar::Direction::LeftToRight) return {r.x, r.width};
  return {r.y, r.height};
}

float Along(const Scrollbar& bar, Vec2 p) { return bar.direction == Scrollbar::Direction::LeftToRight ? p.x : p.y; }
}  // namespace

Scrollbar::Scrollbar(const Scrollbar& other)
    : ComponentOf<Scrollbar>(other),
      size(other.size),
      direction(other.direction),
      handle(other.handle),
      value_(other.value_),
      version_(other.version_),
      handlePath_(other.handlePath_) {}

void Scrollbar::SetValue(float value) {
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == value_) return;
  value_ = value;
  ++version_;
  UpdateHandle();
  const std::vector<std::function<void(float)>> listeners = listeners_;
  for (const auto& listener : listeners) Runtime::Guard("Scrollbar change", [&] { listener(value); });
}

void Scrollbar::ResolveReferences() {
  if (handlePath_.empty()) return;
  std::string path = std::move(handlePath_);
  handlePath_.clear();
  handle = ObjectPath::Resolve(Object(), path);
}

void Scrollbar::UpdateHandle() {
  ResolveReferences();
  if (!handle) return;
  LayoutRect* rect = handle->Rect();
  if (!rect) return;
  const float part = std::clamp(size, 0.0f, 1.0f);
  const float start = value_ * (1 - part);
  if (direction == Direction::LeftToRight) {
    rect->anchorMin = {start, 0};
    rect->anchorMax = {start + part, 1};
  } else {
    rect->anchorMin = {0, start};
    rect->anchorMax = {1, start + part};
  }
}

float Scrollbar::GrabOffset(Vec2 pointer) const {
  const Span bar = BarSpan(*this);
  const float part = std::clamp(size, 0.0f, 1.0f);
  const float handleStart = bar.start + value_ * (1 - part) * bar.length;
  const float handleLength = part * bar.length;
  const float offset = Along(*this, pointer) - handleStart;
  return offset >= 0 && offset <= handleLength ? offset : handleLength / 2;
}

float Scrollbar::ValueAtPointer(Vec2 pointer, float grab) const {
  const Span bar = BarSpan(*this);
  const float part = std::clamp(size, 0.0f, 1.0f);
  const float travel = bar.length * (1 - part);
  if (travel <= 0) return 0;
  return std::clamp((Along(*this, pointer) - grab - bar.start) / travel, 0.0f, 1.0f);
}

void Scrollbar::OnStart() { UpdateHandle(); }

void Scrollbar::OnFrame() { UpdateHandle(); }

void Scrollbar::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  float value = value_;
  if (s.Read("value", value)) {
    // A value from the file counts as a change, so the scroll view takes it up.
    value_ = std::clamp(value, 0.0f, 1.0f);
    ++version_;
  }
  if (s.Read("size", size)) size = std::clamp(size, 0.0f, 1.0f);
  s.ReadEnum("direction", direction, {{"leftToRight", Direction::LeftToRight}, {"bottomToTop", Direction::BottomToTop}});
  s.Read("handle", handlePath_);
}

void Scrollbar::Remap(const CloneMap& map) { handle = map.Map(handle); }

// --- ScrollView ---

namespace {
// The content's scroll range in pixels: how far its left edge may sit left of the viewport's.
struct Range {
  Rect view;
  Rect content;
  float travel = 0;
};

bool RangeOf(const ScrollView& view, Range& out) {
  if (!view.content || !view.content->Rect()) return false;
  const LayoutRect* vr = view.Viewport().Rect();
  if (!vr) return false;
  out.view = vr->ScreenRect();
  out.content = view.content->Rect()->ScreenRect();
  out.travel = std::max(0.0f, out.content.width - out.view.width);
  return true;
}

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

void ScrollView::BarFollows() {
  if (!horizontalScrollbar) return;
  Range r;
  if (RangeOf(*this, r) && r.content.width > 0)
    horizontalScrollbar->size = std::clamp(r.view.width / r.content.width, 0.0f, 1.0f);
  horizontalScrollbar->SetValue(HorizontalPosition());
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
