/*
 * Runs a help page that leads forward only: the look is refreshed on activation, the clicks are
 * bound at start, and both actions work by switching scene objects on and off.
 */
#include "dialogs/NextDialog.h"

#include "commons/SceneObjectExtensions.h"
#include "commons/animations/TiltAnimator.h"
#include "dialogs/DialogLook.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void NextDialog::OnActivate() { DialogLook::Refresh(Object()); }

void NextDialog::OnStart() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  auto& next = SceneObjectExtensions::FindChild(Object(), "NextButton");
  SceneObjectExtensions::OnClick(next, [this] { NextAction(); });
  next.AddComponent<Commons::Animations::TiltAnimator>();
}

void NextDialog::CloseAction() { Object().SetActive(false); }

void NextDialog::NextAction() {
  Object().SetActive(false);
  // Next is linked from outside; while it is unset, the button merely closes this page.
  if (Next != nullptr) Next->SetActive(true);
}
