/*
 * Tells the player what a won game brought and then hands control back to the screen. The buttons
 * are wired once, at the first showing, while the texts are rebuilt from the public fields at each
 * showing, so the fields must be set before the dialog is shown.
 */
#include "dialogs/WinDialog1.h"

#include "commons/SceneObjectExtensions.h"
#include "commons/animations/TiltAnimator.h"
#include "dialogs/DialogFill.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void WinDialog1::OnFirstShow() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"),
                                 [this] { ConfirmAction(); });
  Platform::SceneObject& confirm = SceneObjectExtensions::FindChild(Object(), "ConfirmButton");
  SceneObjectExtensions::OnClick(confirm, [this] { ConfirmAction(); });
  confirm.AddComponent<Commons::Animations::TiltAnimator>();
}

void WinDialog1::OnShow() {
  // The base class goes first, so the texts set below are the last ones written.
  Dialog::OnShow();
  if (Tile <= 0) return;
  Platform::SceneObject& dialog = Object();
  DialogFill::SetPicture(dialog, "TileImage", TileSprite);
  DialogFill::SetText(dialog, "TileText", DialogFill::Filled("WIN_TILE", {{"tile", std::to_string(Tile)}}));
  DialogFill::SetText(dialog, "CoinsText",
                      Coins > 0 ? DialogFill::Filled("WIN_COINS", {{"coins", std::to_string(Coins)}})
                                : DialogFill::Filled("WIN_NO_COINS"));
  // Stays empty when no chapter opened and none comes next, which clears the text of an earlier
  // showing. Opened chapters take precedence over Next.
  std::string chapter;
  if (Opened.size() == 1) {
    chapter = DialogFill::Filled("WIN_OPENED", {{"chapter", DialogFill::ChapterName(Opened.front()->id)}});
  } else if (!Opened.empty()) {
    std::string names;
    for (const auto& opened : Opened) names += (names.empty() ? "" : ", ") + DialogFill::ChapterName(opened->id);
    chapter = DialogFill::Filled("WIN_OPENED_MANY", {{"chapters", names}});
  } else if (Next) {
    chapter = DialogFill::Filled("WIN_UP_NEXT", {{"chapter", DialogFill::ChapterName(Next->id)}});
  }
  DialogFill::SetText(dialog, "ChapterText", std::move(chapter));
}

void WinDialog1::ConfirmAction() {
  Object().SetActive(false);
  // Without an Action the buttons just close the dialog.
  if (Action) Action();
}
