#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Platform {

class Runtime;
class Component;
class Button;
class Toggle;
class Scrollbar;
class ScrollView;
class Scene;
class SceneObject;

// Feeds the primary pointer (mouse or first touch) to the UI controls at the start of every
// frame. A press picks the topmost object that takes hits; the nearest button or toggle at or
// above it is pressed and clicks when the release lands on it again. The nearest scroll view
// above it takes the gesture once the pointer travels past a small threshold, which cancels the
// click; a scroll bar takes it at once.
class PointerDispatcher {
 public:
  static constexpr float kDragThreshold = 10;  // pixels

  // Adds Dispatch to the runtime's pre-frame steps until the dispatcher goes.
  explicit PointerDispatcher(Runtime& runtime);
  ~PointerDispatcher();
  PointerDispatcher(const PointerDispatcher&) = delete;
  PointerDispatcher& operator=(const PointerDispatcher&) = delete;

  void Dispatch();
  // The button or toggle that a tap at `point` would click: the nearest one at or above the
  // topmost object that takes hits, or nullptr.
  static Component* ClickTargetAt(const Scene& scene, Vec2 point);

 private:
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);
  void Cancel();
  // Drops what points at components that are gone or inactive.
  void Validate();

  enum class Source { None, Mouse, Touch };
  Runtime& runtime_;
  int hook_ = 0;
  Source source_ = Source::None;
  Vec2 last_;
  Vec2 pressPoint_;
  Handle<Component> pressed_;  // a Button or a Toggle
  Handle<ScrollView> view_;    // may take the gesture
  Handle<Scrollbar> bar_;      // took the gesture
  bool dragging_ = false;
  float grab_ = 0;
};

}  // namespace Platform
