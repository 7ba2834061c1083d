#include "dialogs/SettingsButton.h"

#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "dialogs/SettingsPanel.h"
#include "dialogs/StorageWatch.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void SettingsButton::OnStart() {
  if (TranslateTarget == nullptr) throw Platform::ArgumentError("SettingsButton: TranslateTarget is not set");
  slot_ = Commons::TemplateSlot(*TranslateTarget);
  TranslateTarget->AddComponent<StorageWatch>().SoundAudioSource = SoundAudioSource;
  BindActions();
  if (PlayerPrefsHelper::GetBool(PlayerPrefsHelper::HELP_AT_STARTUP)) {
    LoadDialogTemplate();
    InitDialogTemplate(true);
  }
}

SettingsPanel& SettingsButton::Panel() {
  if (settings == nullptr) {
    LoadDialogTemplate();
    InitDialogTemplate(false);
  }
  return *settings;
}

void SettingsButton::LoadDialogTemplate() {
  if (TranslateTarget == nullptr) throw Platform::ArgumentError("SettingsButton: TranslateTarget is not set");
  if (!slot_.Taken()) slot_ = Commons::TemplateSlot(*TranslateTarget);  // asked for before it started
  const Platform::SceneObject& prefab = Platform::SceneFile::LoadTemplate(kTemplate);
  Platform::SceneObject& copy = slot_.Copy(prefab);
  settings = &copy.AddComponent<SettingsPanel>();
  settings->TranslateTarget = TranslateTarget;
}

void SettingsButton::InitDialogTemplate(bool showHelp) {
  settings->SoundAudioSource = SoundAudioSource;
  settings->ShowHelpAtStartup = showHelp;
  // Wired now, not at its first run: a dialog shown right after this call must already be set up.
  settings->Wire();
}

void SettingsButton::BindActions() {
  SceneObjectExtensions::OnClick(Object(), [this] { OpenDialogAction(); });
}

void SettingsButton::OpenDialogAction() {
  SceneObjectExtensions::FindChild(Panel().Object(), "SettingsDialog", true).SetActive(true);
}

// By its full name: a page moves to the end of its siblings when shown, so the first page named
// "HelpDialog..." is not always page 1.
void SettingsButton::OpenHelpAction() {
  SceneObjectExtensions::FindChild(Panel().Object(), "HelpDialog1", true).SetActive(true);
}
