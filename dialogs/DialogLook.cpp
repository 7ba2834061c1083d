#include "dialogs/DialogLook.h"

#include "app/Main.h"

void DialogLook::Refresh(Platform::SceneObject& dialog) {
  Main& main = Main::Instance();
  // Translated first: styling writes button texts in capitals, and a translation after it would
  // put them back in mixed case.
  main.Lang->Apply(dialog, true, 10);
  main.Theme->Apply(dialog, false, 10, "default", "default");
}
