/*
 * Keeps a toggle's state, its check mark and its group membership in step. Settings only store the
 * state and two object paths; activation, a click or SetIsOn looks the paths up. From then on
 * state changes go through Set, which switches the rest of the group off, updates the graphic and
 * then runs the listeners. Join changes the toggle's group pointer and the group's member list
 * together.
 */
#include "platform/core/Toggle.h"

#include <algorithm>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Platform {

std::unique_ptr<Component> Toggle::Clone() const {
  auto copy = ComponentOf<Toggle>::Clone();
  static_cast<Toggle&>(*copy).Join(group_);
  return copy;
}

// Leaves the group, so that its list keeps no pointer to a destroyed toggle.
Toggle::~Toggle() { Join(nullptr); }

void Toggle::Join(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (group_) group_->toggles_.push_back(this);
}

void Toggle::ResolveReferences() {
  if (graphicPath_.empty() && groupPath_.empty()) return;
  // Cleared first: a failed lookup is reported once, not on every click.
  std::string graphicPath = std::move(graphicPath_);
  std::string groupPath = std::move(groupPath_);
  graphicPath_.clear();
  groupPath_.clear();
  if (!graphicPath.empty()) graphic = ObjectPath::Resolve(Object(), graphicPath);
  if (!groupPath.empty()) {
    SceneObject* holder = ObjectPath::Resolve(Object(), groupPath);
    ToggleGroup* group = holder->GetComponent<ToggleGroup>();
    if (!group) throw NotFoundError("no ToggleGroup on " + holder->Path());
    Join(group);
  }
}

void Toggle::SetIsOn(bool on) {
  ResolveReferences();
  Set(on);
}

void Toggle::Set(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  // isOn_ is already true here, so the others' listeners, which run before this toggle's own, see
  // it on.
  if (on) TurnOthersOff();
  ShowGraphic();
  // Listeners may add listeners or destroy this toggle: run the ones present now.
  const std::vector<std::function<void(bool)>> listeners = listeners_;
  for (const auto& listener : listeners) Runtime::Guard("Toggle change", [&] { listener(on); });
}

void Toggle::Click() {
  if (!interactable || IsDestroyed()) return;
  ResolveReferences();
  // With A on and B off, clicking A changes nothing; clicking B turns it on, and Set then turns A
  // off without passing this check.
  if (isOn_ && group_ && !group_->allowSwitchOff) {
    bool another = std::any_of(group_->toggles_.begin(), group_->toggles_.end(),
                               [this](const Toggle* t) { return t != this && t->isOn_; });
    if (!another) return;
  }
  Set(!isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  // A group path still waiting would otherwise replace this group at the next lookup.
  groupPath_.clear();
  Join(group);
  if (isOn_) TurnOthersOff();
}

void Toggle::TurnOthersOff() {
  if (!group_) return;
  const std::vector<Toggle*> others = group_->toggles_;
  for (Toggle* other : others)
    if (other != this && other->isOn_) other->Set(false);
}

void Toggle::ShowGraphic() {
  if (graphic && graphic->ActiveSelf() != isOn_) graphic->SetActive(isOn_);
}

void Toggle::OnActivate() {
  ResolveReferences();
  ShowGraphic();
  // Coming on in a group that already has one on: the newcomer wins, as a switch would.
  if (isOn_) TurnOthersOff();
}

void Toggle::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  // Written directly, not through Set: no listener runs, and the graphic follows in OnActivate.
  s.Read("isOn", isOn_);
  s.Read("interactable", interactable);
  s.Read("graphic", graphicPath_);
  s.Read("group", groupPath_);
}

void Toggle::Remap(const CloneMap& map) {
  graphic = map.Map(graphic);
  if (ToggleGroup* group = group_) Join(map.Map(group));
}

}  // namespace Platform
