#include "dialogs/SettingsDialog.h"

#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/media/SoundSource.h"

using Commons::SceneObjectExtensions;

void SettingsDialog::OnFirstShow() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "LanguageButton"),
                                 [this] { LanguageOpenAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "HelpButton"),
                                 [this] { HelpOpenAction(); });
  auto& sound = SceneObjectExtensions::FindChild(Object(), "SoundButton");
  SoundButtonOn = &SceneObjectExtensions::FindChild(sound, "On", true);
  SoundButtonOff = &SceneObjectExtensions::FindChild(sound, "Off", true);
  SceneObjectExtensions::OnClick(sound, [this] { ToggleSoundAction(); });
  UpdateUI();
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "ThemeButton"),
                                 [this] { ThemeOpenAction(); });
}

void SettingsDialog::CloseAction() { Object().SetActive(false); }

void SettingsDialog::LanguageOpenAction() {
  Object().SetActive(false);
  if (LanguageDialog != nullptr) LanguageDialog->SetActive(true);
}

void SettingsDialog::HelpOpenAction() {
  Object().SetActive(false);
  if (HelpDialog != nullptr) HelpDialog->SetActive(true);
}

void SettingsDialog::ThemeOpenAction() {
  Object().SetActive(false);
  if (ThemeDialog != nullptr) ThemeDialog->SetActive(true);
}

void SettingsDialog::ToggleSoundAction() {
  const bool old = PlayerPrefsHelper::GetBool(PlayerPrefsHelper::SOUND);
  PlayerPrefsHelper::SetBool(PlayerPrefsHelper::SOUND, !old);
  if (SoundAudioSource) SoundAudioSource->SetMute(old);
  UpdateUI();
}

void SettingsDialog::UpdateUI() {
  const bool on = PlayerPrefsHelper::GetBool(PlayerPrefsHelper::SOUND);
  if (SoundButtonOn != nullptr) SoundButtonOn->SetActive(on);
  if (SoundButtonOff != nullptr) SoundButtonOff->SetActive(!on);
}
