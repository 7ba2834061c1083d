/*
 * Binds three buttons at the first showing: two only hide the dialog, the third hides it and then
 * calls QuitAction.
 */
#include "dialogs/QuitDialog.h"

#include "commons/SceneObjectExtensions.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void QuitDialog::OnFirstShow() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CancelButton"), [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "ConfirmButton"),
                                 [this] { ConfirmAction(); });
}

void QuitDialog::CloseAction() { Object().SetActive(false); }

void QuitDialog::ConfirmAction() {
  Object().SetActive(false);
  // With no QuitAction set, confirming does no more than close the dialog.
  if (QuitAction) QuitAction();
}
