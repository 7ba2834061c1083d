/*
 * The outcome, recomputed after each engine operation; a MAX tile gives Won even while moves
 * remain.
 */
#pragma once

#include <cstdint>

namespace ProjectTesselle {

enum class GameState : std::int32_t { Playing = 0, Won = 1, Loss = 2 };

}  // namespace ProjectTesselle
