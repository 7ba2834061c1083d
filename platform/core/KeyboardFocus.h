#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Platform {

class Component;
class Runtime;
class Scene;
class SceneObject;

// Buttons and toggles for the keyboard. Tab and Shift+Tab go through the controls a finger could
// press now (active, interactable, not covered at their middle), in reading order; Enter presses
// the one in focus. A control scrolled out of its scroll view counts while the view can be tapped,
// and the view scrolls it into sight when it takes the focus. The arrow keys belong to the game until a control has
// focus: then they move the focus too (Left and Up back, Right and Down on). Past the last control, Tab leaves the
// controls, and the arrows go back to the game. A dialog that opens takes the focus (Enter) and
// keeps it among its own controls until it closes; one opened over it hands the focus back. The ring around the focused
// control shows while the keyboard was used last; a pointer press or a touch hides it.
class KeyboardFocus {
 public:
  explicit KeyboardFocus(Runtime& runtime);
  ~KeyboardFocus();
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The one of the runtime, or nullptr (a runtime without controls).
  static KeyboardFocus* Of(const Runtime& runtime);

  // Reads the frame's keys, before the scene's components see them.
  void Step();
  // The controls Tab goes through, in reading order: rows from the top, each from the left.
  static std::vector<Component*> Reachable(const Scene& scene);

  Component* Focused() const { return focused_.Get(); }
  // Where the ring goes, in screen pixels (y up), when it shows.
  std::optional<Rect> Ring() const;
  // A dialog that has just opened: its first reachable control takes the focus on the next frame.
  void Enter(SceneObject& dialog);
  // Told each control the focus goes to, and a toggle again once Enter switched it (the game says
  // its name to screen readers).
  using Listener = std::function<void(const Component&)>;
  static void SetListener(Listener listener);

 private:
  void Move(int by);
  void Focus(Component* control);
  void Press();
  bool InScope(const Component& control) const;

  Runtime& runtime_;
  int hook_ = 0;
  Handle<Component> focused_;
  Handle<SceneObject> scope_;  // the dialog that holds the focus
  // Dialogs opened over a dialog: the outer one, and its control that had the focus, taken up again
  // when the inner one closes.
  struct Outer {
    Handle<SceneObject> scope;
    Handle<Component> focused;
  };
  std::vector<Outer> outer_;
  bool entering_ = false;  // scope_ has just opened
  bool keyboard_ = false;  // the keyboard was used last
};

}  // namespace Platform
