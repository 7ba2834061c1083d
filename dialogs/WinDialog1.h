#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/ChapterData.h"
#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

// The win dialog of the game screen: what the winning turn brought (the tile, its coins and the
// chapter they opened, or the one that comes next). Styled and translated on every showing; both
// of its buttons hide it and hand over to the screen's Action.
class WinDialog1 : public Platform::ComponentOf<WinDialog1, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "WinDialog1";

  // Belongs to the owner of the original: a copy starts without it.
  Platform::NotCopied<std::function<void()>> Action;

  // Set by the game screen before it shows the dialog; with no Tile the dialog tells nothing of it.
  int Tile = 0;
  std::string TileSprite;               // the tile's picture in the chapter's art
  int Coins = 0;                        // coins the tile added to the player's count
  std::shared_ptr<ChapterData> Opened;  // the chapter those coins opened, if any
  std::shared_ptr<ChapterData> Next;    // the chapter the dialog's buttons lead to

  void ConfirmAction();

 private:
  void OnShow() override;
  void OnFirstShow() override;
};
