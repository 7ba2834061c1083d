#include "dialogs/Dialog.h"

#include "dialogs/DialogLook.h"

void Dialog::OnActivate() {
  OnShow();
  if (shown_) return;
  // Set first: a missing button must not make the next showing bind the earlier ones again.
  shown_ = true;
  OnFirstShow();
}

void Dialog::OnShow() { DialogLook::Refresh(Object()); }
