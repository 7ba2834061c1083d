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
  OriginList(std::initializer_list<ItemOrigin> origins)
      : OriginList(std::span<const ItemOrigin>(origins.begin(), origins.size())) {}
  explicit OriginList(std::span<const ItemOrigin> origins) : set_(true) {
    if (origins.size() > CAPACITY) ThrowTooMany(origins.size());
    for (std::size_t i = 0; i < origins.size(); ++i) items_[i] = origins[i];
    size_ = static_cast<std::uint8_t>(origins.size());
  }

  // Unset and empty differ: an empty list is an array with no element.
  bool IsSet() const { return set_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Throws std::out_of_range past the end.
  const ItemOrigin& operator[](std::size_t index) const {
    if (index >= size_) ThrowOutOfRange(index);
    return items_[index];
  }
  const ItemOrigin* begin() const { return items_.data(); }
  const ItemOrigin* end() const { return items_.data() + size_; }

  bool operator==(const OriginList& other) const;

 private:
  [[noreturn]] static void ThrowTooMany(std::size_t count);
  [[noreturn]] void ThrowOutOfRange(std::size_t index) const;

  std::array<ItemOrigin, CAPACITY> items_{};
  std::uint8_t size_ = 0;
  bool set_ = false;
};

}  // namespace ProjectTesselle
