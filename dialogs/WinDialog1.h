#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ChapterData.h"
#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

// The win dialog of the game screen: what the game brought (the tile, its coins and the chapters
// they opened, or else the one that comes next). Styled and translated on every showing; both
// of its buttons hide it and hand over to the screen's Action.
class WinDialog1 : public Platform::ComponentOf<WinDialog1, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "WinDialog1";

  // Belongs to the owner of the original: a copy starts without it.
  Platform::NotCopied<std::function<void()>> Action;

  // Set by the game screen before it shows the dialog; with no Tile the dialog tells nothing of it.
  int Tile = 0;
  std::string TileSprite;                            // the tile's picture in the chapter's art
  int Coins = 0;                                     // coins the game added to the player's count
  std::vector<std::shared_ptr<ChapterData>> Opened;  // the chapters those coins opened, in story order
  std::shared_ptr<ChapterData> Next;                 // the chapter the dialog's buttons lead to

  void ConfirmAction();

 private:
  void OnShow() override;
  void OnFirstShow() override;
};
