#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
class SoundSource;
}  // namespace Platform

class SettingsPanel;

// Attached by a screen to its "SettingsButton": copies "Prefabs/SettingsPrefab" under the screen's
// canvas when it first runs (that copy sets up the settings dialog, the help pages and the
// choosers) and opens the settings dialog on a click. Set both fields before the object starts.
class SettingsButton : public Platform::ComponentOf<SettingsButton> {
 public:
  static constexpr std::string_view kTypeName = "SettingsButton";

  // The screen's "UICanvas": parent of the settings copy, retranslated and restyled by the choosers.
  Platform::Handle<Platform::SceneObject> TranslateTarget;
  // The screen's sound source, muted and unmuted by the settings dialog.
  Platform::Handle<Platform::SoundSource> SoundAudioSource;
  // The panel on this screen's settings copy, once the button has run.
  Platform::Handle<SettingsPanel> settings;

  void OnStart() override;

  // Shows the settings dialog of the copy.
  void OpenDialogAction();

 private:
  void LoadDialogTemplate();
  void InitDialogTemplate();
  void BindActions();
};
