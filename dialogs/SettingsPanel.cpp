/*
 * Turns a fresh copy of the settings prefab into working dialogs: Wire hides seven dialog objects,
 * adds their components and links them. It reads the panel's target, sound source and help flag,
 * so these are set beforehand, and it runs once per copy because each call adds the components
 * again.
 */
#include "dialogs/SettingsPanel.h"

#include <string>

#include "app/Main.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/ui/BringToFront.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/NextDialog.h"
#include "dialogs/NextPrevDialog.h"
#include "dialogs/PrevDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/ThemeDialog.h"
#include "platform/core/SceneObject.h"
#include "platform/media/SoundSource.h"

using Commons::SceneObjectExtensions;

namespace {

// Hidden, and drawn over its siblings whenever it is shown again.
Platform::SceneObject& PrepareDialog(Platform::SceneObject& panel, std::string_view name) {
  Platform::SceneObject& go = SceneObjectExtensions::FindChild(panel, name, true);
  go.SetActive(false);
  go.AddComponent<Commons::UI::BringToFront>();
  return go;
}

}  // namespace

void SettingsPanel::Wire() {
  Platform::SceneObject& help1 = PrepareDialog(Object(), "HelpDialog1");
  Platform::SceneObject& help2 = PrepareDialog(Object(), "HelpDialog2");
  Platform::SceneObject& help3 = PrepareDialog(Object(), "HelpDialog3");
  Platform::SceneObject& help4 = PrepareDialog(Object(), "HelpDialog4");
  // The pages form a chain, 1 to 2 to 3 to 4 and back; all four are looked up first because the
  // links point both ways.
  help1.AddComponent<NextDialog>().Next = &help2;
  auto& page2 = help2.AddComponent<NextPrevDialog>();
  page2.Next = &help3;
  page2.Prev = &help1;
  auto& page3 = help3.AddComponent<NextPrevDialog>();
  page3.Next = &help4;
  page3.Prev = &help2;
  help4.AddComponent<PrevDialog>().Prev = &help3;

  Platform::SceneObject& language = PrepareDialog(Object(), "LanguageDialog");
  auto& languageDialog = language.AddComponent<LanguageDialog>();
  languageDialog.Translate = Main::Instance().Lang.get();
  languageDialog.Target = TranslateTarget;

  Platform::SceneObject& theme = PrepareDialog(Object(), "ThemeDialog");
  theme.AddComponent<ThemeDialog>().Target = TranslateTarget;

  // Prepared after the others because it takes handles to the language, theme and first help
  // objects.
  Platform::SceneObject& settingsObject = PrepareDialog(Object(), "SettingsDialog");
  auto& settingsDialog = settingsObject.AddComponent<SettingsDialog>();
  settingsDialog.LanguageDialog = &language;
  settingsDialog.HelpDialog = &help1;
  settingsDialog.ThemeDialog = &theme;
  settingsDialog.SoundAudioSource = SoundAudioSource;

  // Left to the end so that page 1 opens with its component and Next link in place.
  if (ShowHelpAtStartup) help1.SetActive(true);
}
