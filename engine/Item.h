#pragma once

#include <cstdint>

#include "engine/OriginList.h"

namespace ProjectTesselle {

// One cell of the board. A free cell is an Item whose Value is 0.
class Item {
 public:
  // A free cell; boards are made of these before they are filled.
  Item() : Item(0) {}
  explicit Item(std::int32_t value) : Value(value) {}
  Item(std::int32_t value, bool merged, bool moved, OriginList origins)
      : Value(value), Merged(merged), Moved(moved), MovedOrigins(origins) {}

  std::int32_t Value = 0;
  bool Merged = false;      // formed by a merge during the last move
  bool Moved = false;       // received a tile during the last move
  OriginList MovedOrigins;  // where the tile or tiles now here stood when the last move began
};

}  // namespace ProjectTesselle
