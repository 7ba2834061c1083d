#include "dialogs/DialogLook.h"

#include "app/Main.h"

void DialogLook::Refresh(Platform::SceneObject& dialog) {
  Main& main = Main::Instance();
  main.Theme->Apply(dialog, false, 10, "default", "default");
  main.Lang->Apply(dialog, true, 10);
}
