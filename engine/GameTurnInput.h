/*
 * Carries one turn's direction; Turn leaves the board unchanged when nothing can shift that way.
 */
#pragma once

#include "engine/Movement.h"

namespace ProjectTesselle {

class GameTurnInput {
 public:
  GameTurnInput() {}

  Movement Move = Movement::Left;
};

}  // namespace ProjectTesselle
