/*
 * Runs the help page that ends the sequence and records that the player has finished with the
 * help. Clicks are bound at start, and the look is refreshed on activation.
 */
#include "dialogs/PrevDialog.h"

#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/animations/TiltAnimator.h"
#include "dialogs/DialogLook.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void PrevDialog::OnActivate() { DialogLook::Refresh(Object()); }

void PrevDialog::OnStart() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  auto& ok = SceneObjectExtensions::FindChild(Object(), "OkButton");
  SceneObjectExtensions::OnClick(ok, [this] { CloseAction(); });
  // A second listener on the same button: only OK stores the preference, so leaving through the
  // close button lets the help open by itself again at the next start.
  SceneObjectExtensions::OnClick(ok, [this] { SavePrefHideAtStartupAction(); });
  ok.AddComponent<Commons::Animations::TiltAnimator>();
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "PrevButton"), [this] { PrevAction(); });
}

void PrevDialog::CloseAction() { Object().SetActive(false); }

void PrevDialog::PrevAction() {
  Object().SetActive(false);
  if (Prev != nullptr) Prev->SetActive(true);
}

void PrevDialog::SavePrefHideAtStartupAction() {
  PlayerPrefsHelper::SetBool(PlayerPrefsHelper::HELP_AT_STARTUP, false);
}
