/*
 * Turns the frame's mouse or touch state into presses, drags and clicks on UI controls. Dispatch
 * runs as a pre-frame step: it first drops handles that can no longer be used, then steers one
 * gesture through Press, Move and Release, with source_ holding the device that owns it. The
 * shared handles pressed_, view_ and bar_ say who may still take the gesture: a bar excludes the
 * other two from the press on, and a drag drops pressed_, so Release has nothing to click.
 * dragging_ is true only while view_ is set, which Move relies on when it calls Drag.
 */
#include "platform/core/PointerDispatcher.h"

#include "platform/core/Button.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScrollView.h"
#include "platform/core/Scrollbar.h"
#include "platform/core/Toggle.h"
#include "platform/core/UiOrder.h"

namespace Platform {

namespace {
// The nearest component of type T at or above `object`, or nullptr.
template <class T>
T* Above(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

// At each level a Button is looked for before a Toggle, so an object holding both counts as a
// button.
Component* NearestControl(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent()) {
    if (Button* b = o->GetComponent<Button>()) return b;
    if (Toggle* t = o->GetComponent<Toggle>()) return t;
  }
  return nullptr;
}

// Still there, in the active scene, and active.
template <class T>
bool Usable(const Handle<T>& control) {
  return control && control->Object().ActiveInHierarchy();
}
}  // namespace

PointerDispatcher::PointerDispatcher(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.AddPreFrameStep([this] { Dispatch(); });
}

PointerDispatcher::~PointerDispatcher() { runtime_.RemovePreFrameStep(hook_); }

void PointerDispatcher::Dispatch() {
  Validate();
  const Input& input = runtime_.GetInput();
  // A gesture belongs to the device that began it.
  if (source_ != Source::Touch) {
    // The three tests run in sequence, not as alternatives, so a press and release reported in the
    // same frame still make a whole click.
    if (input.PointerPressed()) {
      source_ = Source::Mouse;
      Press(input.PointerPosition());
    }
    if (source_ == Source::Mouse) {
      if (input.PointerDown() || input.PointerReleased()) Move(input.PointerPosition());
      if (input.PointerReleased()) {
        Release(input.PointerPosition());
        source_ = Source::None;
      }
    }
  }
  if (source_ != Source::Mouse) {
    if (source_ == Source::None && input.TouchCount() > 0) {
      source_ = Source::Touch;
      Press(input.TouchPosition(0));
    } else if (source_ == Source::Touch && input.TouchCount() > 0) {
      Move(input.TouchPosition(0));
    } else if (source_ == Source::Touch) {
      // With no touch left there is no position to read, so the release lands where the last Move
      // or Press was.
      Release(last_);
      source_ = Source::None;
    }
  }
}

Component* PointerDispatcher::ClickTargetAt(const Scene& scene, Vec2 point) {
  return NearestControl(UiOrder::HitTest(scene, point));
}

void PointerDispatcher::Press(Vec2 point) {
  Cancel();
  last_ = pressPoint_ = point;
  SceneObject* hit = UiOrder::HitTest(runtime_.ActiveScene(), point);
  if (!hit) return;
  pressed_ = NearestControl(hit);
  if (auto* button = dynamic_cast<Button*>(pressed_.Get())) {
    if (button->interactable) button->SetPressed(true);
  }
  bar_ = Above<Scrollbar>(hit);
  if (bar_) {
    // A bar takes the pointer at once; a press beside the handle jumps it there.
    pressed_.Reset();
    grab_ = bar_->GrabOffset(point);
    bar_->SetValue(bar_->ValueAtPointer(point, grab_));
    return;
  }
  view_ = Above<ScrollView>(hit);
}

void PointerDispatcher::Move(Vec2 point) {
  const Vec2 delta = point - last_;
  last_ = point;
  if (bar_) {
    bar_->SetValue(bar_->ValueAtPointer(point, grab_));
    return;
  }
  // The first drag covers the whole way from the press, so the content catches up with the
  // pointer. Pressed at y 100, a move to 106 does nothing; at 112 the distance is 12, past 10, and
  // Drag gets 12; at 115 it gets 3.
  if (view_ && !dragging_ && (point - pressPoint_).Length() >= kDragThreshold) {
    // The gesture is a drag now: the press no longer clicks.
    dragging_ = true;
    if (auto* button = dynamic_cast<Button*>(pressed_.Get())) button->SetPressed(false);
    pressed_.Reset();
    view_->Drag(point - pressPoint_);
    return;
  }
  if (dragging_) {
    view_->Drag(delta);
    return;
  }
  // The pressed look holds only while the pointer is over the pressed control.
  if (auto* button = dynamic_cast<Button*>(pressed_.Get()))
    button->SetPressed(button->interactable && pressed_ == ClickTargetAt(runtime_.ActiveScene(), point));
}

void PointerDispatcher::Release(Vec2 point) {
  Component* pressed = pressed_.Get();
  if (auto* button = dynamic_cast<Button*>(pressed)) button->SetPressed(false);
  // The gesture is wholly forgotten before Click runs, so whatever a click sets off finds no press
  // in progress. The local `pressed` keeps the target for the comparison below.
  pressed_.Reset();
  view_.Reset();
  bar_.Reset();
  dragging_ = false;
  if (!pressed || ClickTargetAt(runtime_.ActiveScene(), point) != pressed) return;
  if (auto* button = dynamic_cast<Button*>(pressed)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<Toggle*>(pressed)) {
    toggle->Click();
  }
}

void PointerDispatcher::Cancel() {
  if (auto* button = dynamic_cast<Button*>(pressed_.Get())) button->SetPressed(false);
  pressed_.Reset();
  view_.Reset();
  bar_.Reset();
  dragging_ = false;
}

void PointerDispatcher::Validate() {
  if (!Usable(pressed_)) pressed_.Reset();
  if (!Usable(view_)) {
    view_.Reset();
    dragging_ = false;
  }
  if (!Usable(bar_)) bar_.Reset();
}

}  // namespace Platform
