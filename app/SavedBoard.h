#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/SavedGame.h"

// A chapter's game in progress as one stored text:
//   "1;4x4;<spawn generator, 16 hex digits>;<score>;<coins when the game began>;<board>,<board>,..."
// each board one character a cell, row by row: '0' for a free cell, '1' to 'b' for the tiles 2 to
// 2048 (the power of two). The oldest board comes first, the one in play last.
class SavedBoard {
 public:
  ProjectTesselle::SavedGame Game;
  std::int32_t Score = 0;
  int CoinsAtStart = 0;

  std::string Format() const;
  // FormatError naming what is wrong when the text is not one Format() writes. Whether the boards
  // follow the rules is the engine's to check (GameManager::Restore).
  static SavedBoard Parse(std::string_view text);
};
