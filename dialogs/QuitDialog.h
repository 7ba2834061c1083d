#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"

// The quit confirmation of the game screen: closing or cancelling just hides it, confirming
// hands over to QuitAction. Styled and translated on every showing.
class QuitDialog : public Platform::ComponentOf<QuitDialog> {
 public:
  static constexpr std::string_view kTypeName = "QuitDialog";

  QuitDialog() = default;
  // The callback belongs to the owner of the original: a copy starts without it and unbound.
  QuitDialog(const QuitDialog& other) : Platform::ComponentOf<QuitDialog>(other) {}

  std::function<void()> QuitAction;

  void OnActivate() override;
  void CloseAction();
  void ConfirmAction();

 private:
  void BindButtons();
  bool bound_ = false;
};
