/*
 * Wires the loss dialog's three buttons once and refills its tile picture and best-tile text on
 * each showing.
 */
#include "dialogs/LooseDialog.h"

#include "commons/SceneObjectExtensions.h"
#include "dialogs/DialogFill.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void LooseDialog::OnFirstShow() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "ConfirmButton"),
                                 [this] { ConfirmAction_internal(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CancelButton"),
                                 [this] { CancelAction_internal(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"),
                                 [this] { CancelAction_internal(); });
}

void LooseDialog::OnShow() {
  Dialog::OnShow();
  // With a HighestTile of 0 or less, neither the picture nor the text is filled here.
  if (HighestTile <= 0) return;
  DialogFill::SetPicture(Object(), "TileImage", TileSprite);
  DialogFill::SetText(Object(), "BestText", DialogFill::Filled("LOSS_BEST", {{"tile", std::to_string(HighestTile)}}));
}

void LooseDialog::ConfirmAction_internal() {
  // Hidden before the callback runs, so a callback that shows this dialog again is not undone.
  // CancelAction_internal keeps the same order.
  Object().SetActive(false);
  if (ConfirmAction) ConfirmAction();
}

void LooseDialog::CancelAction_internal() {
  Object().SetActive(false);
  if (CancelAction) CancelAction();
}
