#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Item.h"

namespace ProjectTesselle {

// A rectangular grid of cells indexed [row y, column x], stored row by row in one block. Boards
// up to 16 cells (the game's 4 by 4) keep their cells inline, so copying one allocates nothing.
class Board {
 public:
  static constexpr std::int32_t INLINE_CELLS = 16;

  Board() = default;
  // Every cell starts as a free Item(0). Throws std::invalid_argument for a negative size.
  Board(std::int32_t height, std::int32_t width);

  std::int32_t Height() const { return height_; }
  std::int32_t Width() const { return width_; }

  // Throws std::out_of_range outside the board.
  Item& At(std::int32_t y, std::int32_t x);
  const Item& At(std::int32_t y, std::int32_t x) const;

  // All cells, row by row.
  std::span<Item> Cells() { return {Data(), Count()}; }
  std::span<const Item> Cells() const { return {Data(), Count()}; }

 private:
  std::size_t Count() const { return static_cast<std::size_t>(height_) * static_cast<std::size_t>(width_); }
  Item* Data() { return heap_.empty() ? inline_.data() : heap_.data(); }
  const Item* Data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  std::size_t Index(std::int32_t y, std::int32_t x) const;

  std::int32_t height_ = 0;
  std::int32_t width_ = 0;
  std::array<Item, INLINE_CELLS> inline_{};
  std::vector<Item> heap_;  // used only when the board has more than INLINE_CELLS cells
};

}  // namespace ProjectTesselle
