#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/NotCopied.h"

namespace Platform {

class SceneObject;

// A bar with a handle; `Value()` runs from 0 (left or bottom) to 1. Dragging the handle or
// setting the value calls the change listeners.
class Scrollbar : public ComponentOf<Scrollbar> {
 public:
  static constexpr std::string_view kTypeName = "Scrollbar";
  enum class Direction { LeftToRight, BottomToTop };

  float Value() const { return value_; }
  void SetValue(float value);  // clamped to 0..1
  // Fraction of the bar the handle covers (0..1).
  float size = 0.2f;
  Direction direction = Direction::LeftToRight;
  Handle<SceneObject> handle;

  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  // Counts the changes of the value, so a scroll view can tell who moved last.
  std::uint64_t ValueVersion() const { return version_; }
  // The value that puts the handle's centre under a point of the bar (pixels), for dragging;
  // `grab` is where the pointer holds the handle, from its start (pixels).
  float ValueAtPointer(Vec2 pointer, float grab) const;
  // Where a press at `pointer` holds the handle: pixels from the handle's start along the bar; a
  // press beside the handle takes it by its middle.
  float GrabOffset(Vec2 pointer) const;
  // Lays out the handle for the value and size (its anchors span its part of the bar).
  void UpdateHandle();

  void OnStart() override;
  void OnFrame() override;
  void ReadSettings(const nlohmann::json& settings) override;
  void Remap(const CloneMap& map) override;

 private:
  void ResolveReferences();
  float value_ = 0;
  std::uint64_t version_ = 0;
  NotCopied<std::vector<std::function<void(float)>>> listeners_;
  std::string handlePath_;
};

}  // namespace Platform
