#pragma once

#include <cstdint>

namespace ProjectTesselle {

// The four directions a move can push the tiles.
enum class Movement : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace ProjectTesselle
