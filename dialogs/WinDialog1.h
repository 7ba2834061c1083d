#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"

// The win dialog of the game screen. Styled and translated on every showing; both of its buttons
// hide it and hand over to the screen's Action.
class WinDialog1 : public Platform::ComponentOf<WinDialog1> {
 public:
  static constexpr std::string_view kTypeName = "WinDialog1";

  WinDialog1() = default;
  // The callback belongs to the owner of the original: a copy starts without it and unbound.
  WinDialog1(const WinDialog1& other) : Platform::ComponentOf<WinDialog1>(other) {}

  std::function<void()> Action;

  void OnActivate() override;
  void ConfirmAction();

 private:
  void BindButtons();
  bool bound_ = false;
};
