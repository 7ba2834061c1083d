#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

// The loss dialog of the game screen: the highest tile of the game, then give up (ConfirmAction)
// or take the last move back (CancelAction, also behind the close button). Styled and translated
// on every showing.
class LooseDialog : public Platform::ComponentOf<LooseDialog> {
 public:
  static constexpr std::string_view kTypeName = "LooseDialog";

  LooseDialog() = default;
  // The callbacks belong to the owner of the original: a copy starts without them and unbound.
  LooseDialog(const LooseDialog& other) : Platform::ComponentOf<LooseDialog>(other) {}

  std::function<void()> ConfirmAction;
  std::function<void()> CancelAction;

  // Set by the game screen before it shows the dialog; with no tile the dialog tells nothing of it.
  int HighestTile = 0;
  std::string TileSprite;  // the tile's picture in the chapter's art

  void OnActivate() override;
  void ConfirmAction_internal();
  void CancelAction_internal();

 private:
  void BindButtons();
  void ShowOutcome();
  bool bound_ = false;
};
