#include "dialogs/DialogLook.h"

#include "app/Main.h"
#include "dialogs/ListLayout.h"
#include "platform/core/SceneObject.h"

void DialogLook::Refresh(Platform::SceneObject& dialog) {
  Main& main = Main::Instance();
  // Translated first: styling writes button texts in capitals, and a translation after it would
  // put them back in mixed case.
  main.Lang->Apply(dialog, true, 10);
  main.Theme->Apply(dialog, false, 10, "default", "default");
  for (std::size_t i = 0; i < dialog.ChildCount(); ++i)
    if (dialog.Child(i).Name().starts_with("Panel")) ListLayout::FitAboveBanner(dialog.Child(i));
}
