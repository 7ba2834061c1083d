/*
 * Runs the settings dialog: the first showing binds the buttons and finds the On and Off icons,
 * and each showing refreshes the look, the version line and the switches. A toggle changes the
 * stored setting first, then has UpdateUI read it back, then has the switch spoken. The dialog
 * keeps no copy of a setting, so icons and words follow the stores. The chooser buttons hide this
 * dialog and show another through handles that the owner fills in.
 */
#include "dialogs/SettingsDialog.h"

#include <string>

#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/animations/Motion.h"
#include "dialogs/DialogFill.h"
#include "dialogs/DialogLook.h"
#include "dialogs/Speech.h"
#include "platform/core/Button.h"
#include "platform/core/Device.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/media/SoundSource.h"
#include "services/Haptics.h"

using Commons::SceneObjectExtensions;

void SettingsDialog::OnShow() {
  DialogLook::Refresh(Object());
  // Filled after the translation, in the language chosen now.
  const std::string version = Platform::Runtime::Current().GetDevice().Version();
  const std::string line = DialogFill::Filled("SETTINGS_VERSION", {{"version", version}});
  // An empty filled text falls back to the bare version, so the label still tells it.
  DialogFill::SetText(Object(), "ApplicationVersionText", line.empty() ? version : line);
  UpdateUI();
}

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
  auto& motion = SceneObjectExtensions::FindChild(Object(), "MotionButton");
  MotionButtonOn = &SceneObjectExtensions::FindChild(motion, "On", true);
  MotionButtonOff = &SceneObjectExtensions::FindChild(motion, "Off", true);
  SceneObjectExtensions::OnClick(motion, [this] { ToggleMotionAction(); });
  auto& haptics = SceneObjectExtensions::FindChild(Object(), "HapticsButton", true);
  HapticsButtonOn = &SceneObjectExtensions::FindChild(haptics, "On", true);
  HapticsButtonOff = &SceneObjectExtensions::FindChild(haptics, "Off", true);
  SceneObjectExtensions::OnClick(haptics, [this] { ToggleHapticsAction(); });
  // Comes after the icon handles are set, because UpdateUI goes on driving the vibration icons
  // even when their button is hidden.
  if (!Haptics::Available()) HideHaptics(haptics);
  // Needs the six icon handles found above; without them the icons would keep the state they had
  // in the template.
  UpdateUI();
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "ThemeButton"),
                                 [this] { ThemeOpenAction(); });
}

void SettingsDialog::CloseAction() { Object().SetActive(false); }

void SettingsDialog::LanguageOpenAction() {
  Object().SetActive(false);
  // With no language dialog set, the settings just close. The help and theme buttons behave alike.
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
  // Mute is the reverse of the sound setting, so the old value fits as it is: with sound on, old
  // is true, false is stored and the source is muted.
  if (SoundAudioSource) SoundAudioSource->SetMute(old);
  UpdateUI();
  SayState("SoundButton");
}

void SettingsDialog::ToggleMotionAction() {
  // Reduced() tells the state being left: true (reduced now) switches full motion on, false
  // switches it off.
  Commons::Animations::Motion::SetFull(Commons::Animations::Motion::Reduced());
  UpdateUI();
  SayState("MotionButton");
}

void SettingsDialog::ToggleHapticsAction() {
  Haptics::SetOn(!Haptics::On());
  UpdateUI();
  SayState("HapticsButton");
}

namespace {

// Shows one icon of the pair and hides the other. Either pointer may be null, as it is until
// OnFirstShow has filled the handles.
void ShowSwitch(Platform::SceneObject* on, Platform::SceneObject* off, bool state) {
  if (on != nullptr) on->SetActive(state);
  if (off != nullptr) off->SetActive(!state);
}

}  // namespace

void SettingsDialog::UpdateUI() {
  const bool on = PlayerPrefsHelper::GetBool(PlayerPrefsHelper::SOUND);
  ShowSwitch(SoundButtonOn.Get(), SoundButtonOff.Get(), on);
  // The state in words beside the icon, which alone leaves the player guessing.
  DialogFill::SetText(Object(), "SoundStateText", DialogFill::Filled(on ? "SETTINGS_SOUND_ON" : "SETTINGS_SOUND_OFF"));
  // Inverted, because the switch counts as on when motion is full.
  const bool motion = !Commons::Animations::Motion::Reduced();
  ShowSwitch(MotionButtonOn.Get(), MotionButtonOff.Get(), motion);
  DialogFill::SetText(Object(), "MotionStateText",
                      DialogFill::Filled(motion ? "SETTINGS_MOTION_ON" : "SETTINGS_MOTION_OFF"));
  const bool haptics = Haptics::On();
  ShowSwitch(HapticsButtonOn.Get(), HapticsButtonOff.Get(), haptics);
  DialogFill::SetText(Object(), "HapticsStateText",
                      DialogFill::Filled(haptics ? "SETTINGS_HAPTICS_ON" : "SETTINGS_HAPTICS_OFF"));
}

void SettingsDialog::SayState(std::string_view button) {
  // The switch stays in focus: its new state is what the player needs to hear.
  const auto* control = SceneObjectExtensions::FindChild(Object(), button, true).GetComponent<Platform::Button>();
  // The toggles call this after UpdateUI, so the state text has already changed when the name is
  // asked for.
  if (control != nullptr) Speech::Say(Speech::NameOf(*control));
}

// Run once per dialog, from OnFirstShow: a second call would move the rows and shrink the panel
// again.
void SettingsDialog::HideHaptics(Platform::SceneObject& button) {
  button.SetActive(false);
  auto* own = button.GetComponent<Platform::LayoutRect>();
  Platform::SceneObject* panel = button.Parent();
  // Without its own rectangle or a parent the switch is still hidden, but the gap stays.
  if (own == nullptr || panel == nullptr) return;
  // The rows are stacked from the top: everything below the switch moves up by its row.
  const float row = own->sizeDelta.y + 8;
  // A smaller y is further down. With a switch 60 high at y -200, row is 68: a row at -268 moves
  // up to -200, one at -132 stays.
  for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
    auto* rect = panel->Child(i).GetComponent<Platform::LayoutRect>();
    if (rect != nullptr && rect != own && rect->anchoredPosition.y < own->anchoredPosition.y)
      rect->anchoredPosition.y += row;
  }
  // The panel loses the same height, 600 becoming 532 in that example, so no empty strip is left.
  if (auto* rect = panel->GetComponent<Platform::LayoutRect>()) rect->sizeDelta.y -= row;
}
