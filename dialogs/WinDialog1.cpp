#include "dialogs/WinDialog1.h"

#include "commons/SceneObjectExtensions.h"
#include "dialogs/DialogLook.h"
#include "commons/animations/TiltAnimator.h"
#include "platform/core/SceneObject.h"

using Commons::SceneObjectExtensions;

void WinDialog1::OnActivate() {
  DialogLook::Refresh(Object());
  // Bound here rather than in OnStart so that a click in the very next frame already finds them.
  if (!bound_) BindButtons();
}

void WinDialog1::BindButtons() {
  // Set first: a missing button must not make the next showing bind the earlier ones again.
  bound_ = true;
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { ConfirmAction(); });
  Platform::SceneObject& confirm = SceneObjectExtensions::FindChild(Object(), "ConfirmButton");
  SceneObjectExtensions::OnClick(confirm, [this] { ConfirmAction(); });
  confirm.AddComponent<Commons::Animations::TiltAnimator>();
}

void WinDialog1::ConfirmAction() {
  Object().SetActive(false);
  if (Action) Action();
}
