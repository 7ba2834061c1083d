#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace Platform {

class SceneObject;

// A bar with a handle; `Value()` runs from 0 (left or bottom) to 1. Dragging the handle or
// setting the value calls the change listeners.
class Scrollbar : public ComponentOf<Scrollbar> {
 public:
  static constexpr std::string_view kTypeName = "Scrollbar";
  enum class Direction { LeftToRight, BottomToTop };

  Scrollbar() = default;
  Scrollbar(const Scrollbar& other);

  float Value() const { return value_; }
  void SetValue(float value);  // clamped to 0..1
  // Fraction of the bar the handle covers (0..1).
  float size = 0.2f;
  Direction direction = Direction::LeftToRight;
  SceneObject* handle = nullptr;

  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void ReadSettings(const nlohmann::json& settings) override;
  void Remap(const CloneMap& map) override;

 private:
  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

// A viewport whose `content` the player drags horizontally (and/or vertically); the scroll bar
// follows the content's position and moving the bar moves the content.
class ScrollView : public ComponentOf<ScrollView> {
 public:
  static constexpr std::string_view kTypeName = "ScrollView";

  ScrollView() = default;
  ScrollView(const ScrollView& other) = default;

  bool horizontal = true;
  bool vertical = false;
  SceneObject* content = nullptr;
  SceneObject* viewport = nullptr;  // the object itself when null
  Scrollbar* horizontalScrollbar = nullptr;

  // 0 = content at its left end, 1 = at its right end.
  float HorizontalPosition() const;
  void SetHorizontalPosition(float value);

  void ReadSettings(const nlohmann::json& settings) override;
  void Remap(const CloneMap& map) override;
};

}  // namespace Platform
