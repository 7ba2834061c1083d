#include "dialogs/SettingsButton.h"

#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "dialogs/SettingsPanel.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void SettingsButton::OnStart() {
  LoadDialogTemplate();
  InitDialogTemplate();
  BindActions();
}

void SettingsButton::LoadDialogTemplate() {
  if (TranslateTarget == nullptr) throw Platform::ArgumentError("SettingsButton: TranslateTarget is not set");
  const Platform::SceneObject& prefab = Platform::SceneFile::LoadTemplate("Prefabs/SettingsPrefab");
  Platform::SceneObject& copy = Platform::SceneObject::Instantiate(prefab, *TranslateTarget);
  settings = &copy.AddComponent<SettingsPanel>();
  settings->TranslateTarget = TranslateTarget;
}

void SettingsButton::InitDialogTemplate() {
  settings->SoundAudioSource = SoundAudioSource;
  settings->ShowHelpAtStartup = PlayerPrefsHelper::GetBool(PlayerPrefsHelper::HELP_AT_STARTUP);
}

void SettingsButton::BindActions() {
  SceneObjectExtensions::OnClick(Object(), [this] { OpenDialogAction(); });
}

void SettingsButton::OpenDialogAction() {
  if (settings == nullptr) throw Platform::ArgumentError("SettingsButton: no settings copy yet");
  SceneObjectExtensions::FindChild(settings->Object(), "SettingsDialog", true).SetActive(true);
}
