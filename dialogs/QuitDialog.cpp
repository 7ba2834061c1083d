#include "dialogs/QuitDialog.h"

#include "commons/SceneObjectExtensions.h"
#include "dialogs/DialogLook.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void QuitDialog::OnActivate() {
  DialogLook::Refresh(Object());
  // Bound here rather than in OnStart so that a click in the very next frame already finds them.
  if (!bound_) BindButtons();
}

void QuitDialog::BindButtons() {
  // Set first: a missing button must not make the next showing bind the earlier ones again.
  bound_ = true;
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CancelButton"), [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "ConfirmButton"),
                                 [this] { ConfirmAction(); });
}

void QuitDialog::CloseAction() { Object().SetActive(false); }

void QuitDialog::ConfirmAction() {
  Object().SetActive(false);
  if (QuitAction) QuitAction();
}
