#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace Platform {
class SceneObject;
class SoundSource;
}  // namespace Platform

// The settings: sound switch, help, language and theme choosers, version.
// Its "ThemeButton" opens the theme chooser.
class SettingsDialog : public Platform::ComponentOf<SettingsDialog> {
 public:
  static constexpr std::string_view kTypeName = "SettingsDialog";

  Platform::SceneObject* LanguageDialog = nullptr;
  Platform::SceneObject* HelpDialog = nullptr;
  Platform::SceneObject* ThemeDialog = nullptr;
  // Muted and unmuted by the sound button; may be gone by the time the button is pressed.
  Platform::SoundSource* SoundAudioSource = nullptr;
  Platform::SceneObject* SoundButtonOn = nullptr;
  Platform::SceneObject* SoundButtonOff = nullptr;

  void OnActivate() override;
  void OnStart() override;

  void CloseAction();
  void LanguageOpenAction();
  void HelpOpenAction();
  void ThemeOpenAction();
  // Flips "app.settings_sound" and mutes the screen's source to match.
  void ToggleSoundAction();
  // Shows "On" or "Off" by the sound switch.
  void UpdateUI();

 private:
  bool SoundSourceAlive() const;
};
