#pragma once

#include <cstdint>
#include <vector>

#include "engine/Board.h"

namespace ProjectTesselle {

// A game in play as it is stored between runs: the boards undo can go back to, oldest first, the
// last being the board in play, and the state of the spawn generator.
class SavedGame {
 public:
  std::vector<ProjectTesselle::Board> History;
  std::uint64_t Spawn = 0;
};

}  // namespace ProjectTesselle
