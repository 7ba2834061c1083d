#pragma once

#include <string_view>

#include "commons/TemplateSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
class SoundSource;
}  // namespace Platform

class SettingsPanel;

// Attached by a screen to its "SettingsButton": opens the settings dialog on a click. The dialogs
// come from a copy of "Prefabs/SettingsPrefab" under the screen's canvas (the settings dialog, the
// help pages and the choosers), made when one of them is first shown: most openings show none, and
// the copy is the costliest part of a screen. Set both fields before the object starts.
class SettingsButton : public Platform::ComponentOf<SettingsButton> {
 public:
  static constexpr std::string_view kTypeName = "SettingsButton";
  static constexpr std::string_view kTemplate = "Prefabs/SettingsPrefab";

  // The screen's "UICanvas": parent of the settings copy, retranslated and restyled by the choosers.
  Platform::Handle<Platform::SceneObject> TranslateTarget;
  // The screen's sound source, muted and unmuted by the settings dialog.
  Platform::Handle<Platform::SoundSource> SoundAudioSource;
  // The panel on this screen's settings copy, once it is made.
  Platform::Handle<SettingsPanel> settings;

  // Binds the click; makes the copy at once only when the help pages are due to open by themselves.
  void OnStart() override;

  // Shows the settings dialog of the copy.
  void OpenDialogAction();
  // Shows the first help page of the copy.
  void OpenHelpAction();

  // The panel of the settings copy, made and wired first if there is none yet.
  SettingsPanel& Panel();

 private:
  void LoadDialogTemplate();
  // `showHelp`: the copy is made at the opening because the help pages open by themselves.
  void InitDialogTemplate(bool showHelp);
  void BindActions();

  // Taken under the canvas when the button starts, where a copy made at the opening would stand.
  Commons::TemplateSlot slot_;
};
