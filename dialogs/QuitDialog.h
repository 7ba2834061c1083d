#pragma once

#include <functional>
#include <string_view>

#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

// The quit confirmation of the game screen: closing or cancelling just hides it, confirming
// hands over to QuitAction. Styled and translated on every showing.
class QuitDialog : public Platform::ComponentOf<QuitDialog, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "QuitDialog";

  // Belongs to the owner of the original: a copy starts without it.
  Platform::NotCopied<std::function<void()>> QuitAction;

  void CloseAction();
  void ConfirmAction();

 private:
  void OnFirstShow() override;
};
