#include "platform/core/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Button.h"
#include "platform/core/Input.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/PointerDispatcher.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScrollView.h"
#include "platform/core/Toggle.h"
#include "platform/core/UiOrder.h"

namespace Platform {

namespace {
bool Interactable(const Component& control) {
  if (const auto* button = dynamic_cast<const Button*>(&control)) return button->interactable;
  if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) return toggle->interactable;
  return false;
}

KeyboardFocus::Listener& TheListener() {
  static KeyboardFocus::Listener listener;
  return listener;
}

Vec2 Middle(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool Within(const SceneObject& object, const SceneObject& root) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

// The scroll view whose content holds `object`, or nullptr.
ScrollView* ScrolledBy(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (auto* view = const_cast<SceneObject*>(o)->GetComponent<ScrollView>();
        view && view->content && Within(object, *view->content))
      return view;
  return nullptr;
}

// A control a tap at its middle would press, or one scrolled out of its view while a tap could
// reach that view: the focus scrolls it back in.
bool Tappable(const Scene& scene, Component& control, const Rect& box) {
  if (PointerDispatcher::ClickTargetAt(scene, Middle(box)) == &control) return true;
  const ScrollView* view = ScrolledBy(control.Object());
  if (!view || !view->Viewport().Rect()) return false;
  const SceneObject* hit = UiOrder::HitTest(scene, Middle(view->Viewport().Rect()->ScreenRect()));
  return hit && Within(*hit, view->Viewport());
}
}  // namespace

KeyboardFocus::KeyboardFocus(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.AddPreFrameStep([this] { Step(); });
  runtime_.SetKeyboardFocus(this);
}

KeyboardFocus::~KeyboardFocus() {
  runtime_.RemovePreFrameStep(hook_);
  if (runtime_.GetKeyboardFocus() == this) runtime_.SetKeyboardFocus(nullptr);
}

KeyboardFocus* KeyboardFocus::Of(const Runtime& runtime) { return runtime.GetKeyboardFocus(); }

std::vector<Component*> KeyboardFocus::Reachable(const Scene& scene) {
  struct Place {
    Component* control;
    Rect box;
  };
  std::vector<Place> places;
  for (SceneObject* canvas : UiOrder::Canvases(scene)) {
    canvas->Walk(false, [&](const SceneObject& o) {
      Component* control = const_cast<SceneObject&>(o).GetComponent<Button>();
      if (!control) control = const_cast<SceneObject&>(o).GetComponent<Toggle>();
      if (control && o.Rect() && Interactable(*control)) {
        const Rect box = o.Rect()->ScreenRect();
        if (Tappable(scene, *control, box)) places.push_back({control, box});
      }
      return true;
    });
  }
  // Rows from the top (y grows upwards): a control whose middle lies within the height of the row's
  // first control joins that row; each row is read from the left.
  std::stable_sort(places.begin(), places.end(),
                   [](const Place& a, const Place& b) { return Middle(a.box).y > Middle(b.box).y; });
  std::vector<Component*> out;
  for (std::size_t row = 0; row < places.size();) {
    std::size_t end = row + 1;
    const float top = Middle(places[row].box).y, reach = places[row].box.height / 2;
    while (end < places.size() && top - Middle(places[end].box).y < reach) ++end;
    std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(row),
                     places.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Place& a, const Place& b) { return a.box.x < b.box.x; });
    for (std::size_t i = row; i < end; ++i) out.push_back(places[i].control);
    row = end;
  }
  return out;
}

bool KeyboardFocus::InScope(const Component& control) const { return !scope_ || Within(control.Object(), *scope_); }

void KeyboardFocus::Step() {
  Input& input = runtime_.GetInput();
  if (input.PointerPressed() || input.TouchCount() > 0) keyboard_ = false;
  while (scope_ && !scope_->ActiveInHierarchy()) {
    scope_.Reset();
    focused_.Reset();
    if (outer_.empty()) break;
    scope_ = outer_.back().scope;
    focused_ = outer_.back().focused;
    outer_.pop_back();
  }
  // The controls are walked only while the keyboard is in use (and Enter checks for itself): a
  // phone's frames cost nothing here.
  if ((focused_ && keyboard_) || entering_) {
    const std::vector<Component*> reachable = Reachable(runtime_.ActiveScene());
    if (focused_ && std::find(reachable.begin(), reachable.end(), focused_.Get()) == reachable.end()) focused_.Reset();
    if (entering_ && scope_) {
      for (Component* control : reachable)
        if (InScope(*control)) {
          focused_ = control;  // unsaid: the dialog has just said what it is about
          break;
        }
    }
    entering_ = false;
  }

  const bool any = input.KeyReleased(Key::Tab) || input.KeyReleased(Key::BackTab) || input.KeyReleased(Key::Enter) ||
                   input.KeyReleased(Key::Left) || input.KeyReleased(Key::Right) || input.KeyReleased(Key::Up) ||
                   input.KeyReleased(Key::Down) || input.KeyReleased(Key::Escape);
  if (any) keyboard_ = true;
  if (input.KeyReleased(Key::Tab)) {
    input.TakeKey(Key::Tab);
    Move(+1);
  } else if (input.KeyReleased(Key::BackTab)) {
    input.TakeKey(Key::BackTab);
    Move(-1);
  }
  // The arrows move the focus only once a control has it, or inside a dialog.
  if (focused_ || scope_) {
    for (Key key : {Key::Left, Key::Up, Key::Right, Key::Down}) {
      if (!input.KeyReleased(key)) continue;
      input.TakeKey(key);
      Move(key == Key::Left || key == Key::Up ? -1 : +1);
    }
  }
  if (input.KeyReleased(Key::Enter)) {
    input.TakeKey(Key::Enter);
    Press();
  }
}

void KeyboardFocus::Move(int by) {
  std::vector<Component*> stops;
  for (Component* control : Reachable(runtime_.ActiveScene()))
    if (InScope(*control)) stops.push_back(control);
  if (stops.empty()) return;
  // Outside a dialog, one stop past the last control is the game itself: no focus.
  const bool gameStop = !scope_;
  const int count = static_cast<int>(stops.size()) + (gameStop ? 1 : 0);
  int at = gameStop ? static_cast<int>(stops.size()) : -1;
  if (focused_) {
    auto it = std::find(stops.begin(), stops.end(), focused_.Get());
    if (it != stops.end()) at = static_cast<int>(it - stops.begin());
  } else if (!gameStop) {
    at = by > 0 ? -1 : 0;
  }
  at = ((at + by) % count + count) % count;
  Focus(at == static_cast<int>(stops.size()) ? nullptr : stops[static_cast<std::size_t>(at)]);
}

void KeyboardFocus::Focus(Component* control) {
  focused_ = control;
  if (ScrollView* view = control ? ScrolledBy(control->Object()) : nullptr; view && control->Object().Rect())
    view->Reveal(control->Object().Rect()->ScreenRect());
  if (control && TheListener()) TheListener()(*control);
}

void KeyboardFocus::SetListener(Listener listener) { TheListener() = std::move(listener); }

void KeyboardFocus::Press() {
  Component* control = focused_.Get();
  if (!control) return;
  const std::vector<Component*> reachable = Reachable(runtime_.ActiveScene());
  if (std::find(reachable.begin(), reachable.end(), control) == reachable.end()) return;
  if (auto* button = dynamic_cast<Button*>(control)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
    toggle->Click();
    // A toggle stays where it is: its new state is news (a button's outcome speaks for itself).
    if (focused_ == control && TheListener()) TheListener()(*control);
  }
}

void KeyboardFocus::Enter(SceneObject& dialog) {
  if (!scope_ || !scope_->ActiveInHierarchy()) outer_.clear();  // what held the focus before has gone
  if (scope_ && scope_.Get() != &dialog && scope_->ActiveInHierarchy() && !Within(*scope_, dialog))
    outer_.push_back({scope_, focused_});
  scope_ = &dialog;
  entering_ = true;
}

std::optional<Rect> KeyboardFocus::Ring() const {
  const Component* control = focused_.Get();
  if (!keyboard_ || !control || !control->Object().ActiveInHierarchy() || !control->Object().Rect()) return {};
  return control->Object().Rect()->ScreenRect();
}

}  // namespace Platform
