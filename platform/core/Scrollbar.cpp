/*
 * Keeps a value from 0 to 1 and turns it into handle anchors, and turns pointer positions back
 * into values. For a drag, GrabOffset gives the hold point at the press, and ValueAtPointer takes
 * that offset for later pointer positions. SetValue is the path that notifies listeners, while the
 * version counter lets a poller notice changes without listening.
 */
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

// Without a LayoutRect the span has zero length, which makes ValueAtPointer return 0.
Span BarSpan(const Scrollbar& bar) {
  const LayoutRect* rect = bar.Object().Rect();
  if (!rect) return {};
  const Rect r = rect->ScreenRect();
  if (bar.direction == Scrollbar::Direction::LeftToRight) return {r.x, r.width};
  return {r.y, r.height};
}

float Along(const Scrollbar& bar, Vec2 p) { return bar.direction == Scrollbar::Direction::LeftToRight ? p.x : p.y; }
}  // namespace

void Scrollbar::SetValue(float value) {
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, 0.0f, 1.0f);
  // An unchanged value neither raises the version nor calls listeners, so a listener that sets the
  // same value again ends there.
  if (value == value_) return;
  value_ = value;
  ++version_;
  UpdateHandle();
  // Iterates over a copy, since a listener may add another and reallocate the vector. Guard keeps
  // one throwing listener from stopping the rest.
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
  // The handle's start moves only over the part it leaves free: size 0.2 and value 0.5 give 0.4,
  // so the anchors run from 0.4 to 0.6.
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

// Inverse of the layout in UpdateHandle. On a bar from 0 to 500 with size 0.2 the travel is 400,
// so a pointer at 330 holding the handle at 30 gives 0.75.
float Scrollbar::ValueAtPointer(Vec2 pointer, float grab) const {
  const Span bar = BarSpan(*this);
  const float part = std::clamp(size, 0.0f, 1.0f);
  const float travel = bar.length * (1 - part);
  if (travel <= 0) return 0;
  return std::clamp((Along(*this, pointer) - grab - bar.start) / travel, 0.0f, 1.0f);
}

void Scrollbar::OnStart() { UpdateHandle(); }

// Repeated every frame because size, direction and handle are public fields that can change
// without a call.
void Scrollbar::OnFrame() { UpdateHandle(); }

void Scrollbar::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  float value = value_;
  if (s.Read("value", value)) {
    // A value from the file counts as a change, so the scroll view takes it up.
    value_ = std::clamp(value, 0.0f, 1.0f);
    // Unlike SetValue, this counts even a value equal to the current one, and calls no listeners.
    ++version_;
  }
  if (s.Read("size", size)) size = std::clamp(size, 0.0f, 1.0f);
  s.ReadEnum("direction", direction,
             {{"leftToRight", Direction::LeftToRight}, {"bottomToTop", Direction::BottomToTop}});
  s.Read("handle", handlePath_);
}

void Scrollbar::Remap(const CloneMap& map) { handle = map.Map(handle); }

}  // namespace Platform
