#pragma once

#include <cstdint>

namespace ProjectTesselle {

// Where a tile stood, and what it was worth, when the last move began.
class ItemOrigin {
 public:
  ItemOrigin() {}

  std::int32_t Value = 0;
  std::int32_t X = 0;  // column
  std::int32_t Y = 0;  // row

  bool operator==(const ItemOrigin&) const = default;
};

}  // namespace ProjectTesselle
