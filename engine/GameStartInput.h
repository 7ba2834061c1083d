/*
 * Carries the board size to Start; left at 0 by 0, the game opens as Loss.
 */
#pragma once

#include <cstdint>

namespace ProjectTesselle {

class GameStartInput {
 public:
  GameStartInput() {}

  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

}  // namespace ProjectTesselle
