/*
 * Runs a help page with neighbours on both sides: activation refreshes the look, start binds the
 * buttons, and moving on hides this page before activating the linked one. The links must be set
 * from outside before the buttons can lead anywhere.
 */
#include "dialogs/NextPrevDialog.h"

#include "commons/SceneObjectExtensions.h"
#include "commons/animations/TiltAnimator.h"
#include "dialogs/DialogLook.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void NextPrevDialog::OnActivate() { DialogLook::Refresh(Object()); }

void NextPrevDialog::OnStart() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  auto& next = SceneObjectExtensions::FindChild(Object(), "NextButton");
  SceneObjectExtensions::OnClick(next, [this] { NextAction(); });
  next.AddComponent<Commons::Animations::TiltAnimator>();
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "PrevButton"), [this] { PrevAction(); });
}

void NextPrevDialog::CloseAction() { Object().SetActive(false); }

void NextPrevDialog::NextAction() {
  Object().SetActive(false);
  if (Next != nullptr) Next->SetActive(true);
}

void NextPrevDialog::PrevAction() {
  Object().SetActive(false);
  // Without a linked page the button acts like the close button.
  if (Prev != nullptr) Prev->SetActive(true);
}
