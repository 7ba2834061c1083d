#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/Movement.h"
#include "screens/game/GameTurn.h"

// What a turn did, in the player's language, for a screen reader: the direction, each merge, the
// new tile and the highest tile ("Moved up. Two 8s merged into 16. New 2 in row 4, column 1.
// Highest tile 16."). Rows and columns count from 1: Up pushes the tiles towards row 1, Left
// towards column 1.
class MoveSpeech {
 public:
  MoveSpeech() = delete;

  // `after` is the engine's board once the turn is played.
  static std::string Turn(ProjectTesselle::Movement move, const std::vector<BoardTile>& merges,
                          const std::optional<BoardTile>& spawned, const ProjectTesselle::Board& after);
  // Every row, each cell's tile or "empty".
  static std::string BoardText(const ProjectTesselle::Board& board);
  static std::string Highest(const ProjectTesselle::Board& board);
};
