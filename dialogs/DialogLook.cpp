#include "dialogs/DialogLook.h"

#include "app/Main.h"
#include "dialogs/ListLayout.h"
#include "dialogs/Speech.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

void DialogLook::Refresh(Platform::SceneObject& dialog) {
  Main& main = Main::Instance();
  // Translated first: styling writes button texts in capitals, and a translation after it would
  // put them back in mixed case.
  main.Lang->Apply(dialog, true, 10);
  main.Theme->Apply(dialog, false, 10, "default", "default");
  for (std::size_t i = 0; i < dialog.ChildCount(); ++i)
    if (dialog.Child(i).Name().starts_with("Panel")) ListLayout::FitAboveBanner(dialog.Child(i));
  Speech::Say(Speech::DialogText(dialog));
  // The keyboard goes to the dialog's own controls while it is up.
  if (auto* focus = Platform::KeyboardFocus::Of(Platform::Runtime::Current())) focus->Enter(dialog);
}
