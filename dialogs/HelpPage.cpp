/*
 * Runs one page in a chain of help pages. Its place in the chain decides which buttons are looked
 * up and bound, and paging hides this object and activates its neighbour.
 */
#include "dialogs/HelpPage.h"

#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/animations/TiltAnimator.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void HelpPage::OnFirstShow() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  if (place_ != Place::Last) {
    auto& next = SceneObjectExtensions::FindChild(Object(), "NextButton");
    SceneObjectExtensions::OnClick(next, [this] { NextAction(); });
    next.AddComponent<Commons::Animations::TiltAnimator>();
  } else {
    auto& ok = SceneObjectExtensions::FindChild(Object(), "OkButton");
    // OkButton is given both the close and the save, while CloseButton is given the close alone,
    // so leaving by CloseButton does not write the startup preference.
    SceneObjectExtensions::OnClick(ok, [this] { CloseAction(); });
    SceneObjectExtensions::OnClick(ok, [this] { SavePrefHideAtStartupAction(); });
    ok.AddComponent<Commons::Animations::TiltAnimator>();
  }
  if (place_ != Place::First)
    SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "PrevButton"), [this] { PrevAction(); });
}

void HelpPage::CloseAction() { Object().SetActive(false); }

// Hides this page before showing the next; with no Next set, the press simply closes the page.
void HelpPage::NextAction() {
  Object().SetActive(false);
  if (Next != nullptr) Next->SetActive(true);
}

void HelpPage::PrevAction() {
  Object().SetActive(false);
  if (Prev != nullptr) Prev->SetActive(true);
}

void HelpPage::SavePrefHideAtStartupAction() { PlayerPrefsHelper::SetBool(PlayerPrefsHelper::HELP_AT_STARTUP, false); }
