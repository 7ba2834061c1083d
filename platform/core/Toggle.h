#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/NotCopied.h"
#include "platform/core/ToggleGroup.h"

namespace Platform {

class SceneObject;

// An on/off UI control; a click flips it. Change listeners run on every change of the state, in
// the order they were added (not when the state is set to what it already is). In an exclusive
// group, switching one on switches the others off, and the last one on cannot be switched off by
// a click. `graphic` (the check mark) is shown while on.
class Toggle : public ComponentOf<Toggle> {
 public:
  static constexpr std::string_view kTypeName = "Toggle";

  ~Toggle() override;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  // What a click does: flips, unless that would leave an exclusive group with none on.
  void Click();

  bool interactable = true;
  Handle<SceneObject> graphic;

  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  // A copy belongs to the original's group until Remap moves it to a copied group.
  std::unique_ptr<Component> Clone() const override;
  void OnActivate() override;
  void ReadSettings(const nlohmann::json& settings) override;
  void Remap(const CloneMap& map) override;

 private:
  friend class ToggleGroup;
  // Scene files name the graphic and the group by object path; they are looked up once the
  // toggle sits in a tree.
  void ResolveReferences();
  void Join(ToggleGroup* group);
  void Set(bool on);
  void TurnOthersOff();
  void ShowGraphic();

  bool isOn_ = false;
  // Joined, never copied: the group lists its members.
  NotCopied<ToggleGroup*> group_;
  NotCopied<std::vector<std::function<void(bool)>>> listeners_;
  std::string graphicPath_;
  std::string groupPath_;
};

}  // namespace Platform
