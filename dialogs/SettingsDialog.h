#pragma once

#include <string_view>

#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
class SoundSource;
}  // namespace Platform

// The settings: sound switch, help, language and theme choosers, version.
// Its "ThemeButton" opens the theme chooser.
class SettingsDialog : public Platform::ComponentOf<SettingsDialog, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "SettingsDialog";

  Platform::Handle<Platform::SceneObject> LanguageDialog;
  Platform::Handle<Platform::SceneObject> HelpDialog;
  Platform::Handle<Platform::SceneObject> ThemeDialog;
  // Muted and unmuted by the sound button; the screen's, so it may be gone by the time the
  // button is pressed.
  Platform::Handle<Platform::SoundSource> SoundAudioSource;
  Platform::Handle<Platform::SceneObject> SoundButtonOn;
  Platform::Handle<Platform::SceneObject> SoundButtonOff;

  void CloseAction();
  void LanguageOpenAction();
  void HelpOpenAction();
  void ThemeOpenAction();
  // Flips "app.settings_sound" and mutes the screen's source to match.
  void ToggleSoundAction();
  // Shows "On" or "Off" by the sound switch.
  void UpdateUI();

 private:
  void OnFirstShow() override;
};
