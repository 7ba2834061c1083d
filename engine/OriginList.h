#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/ItemOrigin.h"

namespace ProjectTesselle {

// The origins of a cell: none (unset), or an immutable list of at most two starts (a tile that
// slid holds one, a merged tile two). It is never written into once made, only replaced whole,
// so a copy behaves exactly like a shared array; keeping it inline makes boards flat, cheap to
// copy, and keeps a stored board small.
class OriginList {
 public:
  static constexpr std::size_t CAPACITY = 2;

  // Unset: no array at all.
  OriginList() = default;
  // Throws std::length_error for more than CAPACITY origins.
  OriginList(std::initializer_list<ItemOrigin> origins);
  explicit OriginList(std::span<const ItemOrigin> origins);

  // Unset and empty differ: an empty list is an array with no element.
  bool IsSet() const { return set_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Throws std::out_of_range past the end.
  const ItemOrigin& operator[](std::size_t index) const;
  const ItemOrigin* begin() const { return items_.data(); }
  const ItemOrigin* end() const { return items_.data() + size_; }

  bool operator==(const OriginList& other) const;

 private:
  std::array<ItemOrigin, CAPACITY> items_{};
  std::uint8_t size_ = 0;
  bool set_ = false;
};

}  // namespace ProjectTesselle
