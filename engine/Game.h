#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Board.h"
#include "engine/GameState.h"
#include "engine/Movement.h"

namespace ProjectTesselle {

// The engine's state, and the snapshot each engine operation hands out. A snapshot's Board is the
// engine's own board object: changing its cells changes the cells the engine moves next.
class Game {
 public:
  Game() {}

  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::shared_ptr<ProjectTesselle::Board> Board;
  std::int32_t Score = 0;
  GameState State = GameState::Playing;
  std::vector<Movement> AvailableMoves;  // in the order Up, Down, Left, Right
  Movement LastMove = Movement::Left;    // the turn being played; used inside the engine
  bool CanUndo = false;                  // set in snapshots only
};

}  // namespace ProjectTesselle
