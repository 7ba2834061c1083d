#pragma once

#include <string_view>

#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
class SoundSource;
}  // namespace Platform

// The settings: the sound, motion and vibration switches, help, language and theme choosers,
// version. Its "ThemeButton" opens the theme chooser. The vibration switch shows only where the
// device can vibrate; the rows under it move up when it does not.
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
  Platform::Handle<Platform::SceneObject> MotionButtonOn;
  Platform::Handle<Platform::SceneObject> MotionButtonOff;
  Platform::Handle<Platform::SceneObject> HapticsButtonOn;
  Platform::Handle<Platform::SceneObject> HapticsButtonOff;

  void CloseAction();
  void LanguageOpenAction();
  void HelpOpenAction();
  void ThemeOpenAction();
  // Flips "app.settings_sound" and mutes the screen's source to match.
  void ToggleSoundAction();
  // Flips between full and reduced motion ("app.settings_motion").
  void ToggleMotionAction();
  // Flips the vibrations ("app.settings_haptics").
  void ToggleHapticsAction();
  // Shows each switch's state, by its icon and in words in the player's language.
  void UpdateUI();

 private:
  // Hides the vibration switch and closes the gap it leaves.
  void HideHaptics(Platform::SceneObject& button);
  // Says the switch again, with its new state.
  void SayState(std::string_view button);
  void OnShow() override;
  void OnFirstShow() override;
};
