#include "engine/OriginList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ProjectTesselle {

OriginList::OriginList(std::initializer_list<ItemOrigin> origins)
    : OriginList(std::span<const ItemOrigin>(origins.begin(), origins.size())) {}

OriginList::OriginList(std::span<const ItemOrigin> origins) : set_(true) {
  if (origins.size() > CAPACITY) {
    throw std::length_error("A cell holds at most " + std::to_string(CAPACITY) + " origins, got " +
                            std::to_string(origins.size()));
  }
  std::copy(origins.begin(), origins.end(), items_.begin());
  size_ = static_cast<std::uint8_t>(origins.size());
}

const ItemOrigin& OriginList::operator[](std::size_t index) const {
  if (index >= size_) {
    throw std::out_of_range("Origin " + std::to_string(index) + " of " + std::to_string(size_));
  }
  return items_[index];
}

bool OriginList::operator==(const OriginList& other) const {
  return set_ == other.set_ && std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace ProjectTesselle
