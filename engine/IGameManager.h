/*
 * Lets callers play without naming the concrete engine; GameManager's Turn throws std::logic_error
 * until Start or Reload has supplied a board.
 */
#pragma once

#include "engine/Game.h"
#include "engine/GameStartInput.h"
#include "engine/GameTurnInput.h"

namespace ProjectTesselle {

class IGameManager {
 public:
  virtual ~IGameManager() = default;

  virtual Game Start(const GameStartInput& input) = 0;
  virtual Game Turn(const GameTurnInput& input) = 0;
  virtual Game Reload(const Game& input) = 0;
};

}  // namespace ProjectTesselle
