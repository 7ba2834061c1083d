#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

// The loss dialog of the game screen: the highest tile of the game, then give up (ConfirmAction)
// or take the last move back (CancelAction, also behind the close button). Styled and translated
// on every showing.
class LooseDialog : public Platform::ComponentOf<LooseDialog, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "LooseDialog";

  // Belong to the owner of the original: a copy starts without them.
  Platform::NotCopied<std::function<void()>> ConfirmAction;
  Platform::NotCopied<std::function<void()>> CancelAction;

  // Set by the game screen before it shows the dialog; with no tile the dialog tells nothing of it.
  int HighestTile = 0;
  std::string TileSprite;  // the tile's picture in the chapter's art

  void ConfirmAction_internal();
  void CancelAction_internal();

 private:
  void OnShow() override;
  void OnFirstShow() override;
};
