/*
 * Sizes a board's storage once, at construction, and turns the [y, x] of At into a checked
 * row-by-row offset into it.
 */
#include "engine/Board.h"

#include <stdexcept>
#include <string>

namespace ProjectTesselle {

Board::Board(std::int32_t height, std::int32_t width) : height_(height), width_(width) {
  if (height < 0 || width < 0) {
    throw std::invalid_argument("Board size must not be negative: " + std::to_string(height) + " by " +
                                std::to_string(width));
  }
  // Must follow the sign check, because Count casts to unsigned. A 5 by 4 board has 20 cells, over
  // 16, so heap_ is filled and Data switches to it.
  if (Count() > static_cast<std::size_t>(INLINE_CELLS)) heap_.resize(Count());
}

std::size_t Board::Index(std::int32_t y, std::int32_t x) const {
  if (y < 0 || y >= height_ || x < 0 || x >= width_) {
    throw std::out_of_range("Cell [" + std::to_string(y) + ", " + std::to_string(x) + "] is outside a board of " +
                            std::to_string(height_) + " by " + std::to_string(width_));
  }
  // On a 4 by 4 board, [2, 1] gives 2 * 4 + 1 = 9.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

Item& Board::At(std::int32_t y, std::int32_t x) { return Data()[Index(y, x)]; }

const Item& Board::At(std::int32_t y, std::int32_t x) const { return Data()[Index(y, x)]; }

}  // namespace ProjectTesselle
