/*
 * Holds the throwing paths and the comparison behind the header's inline accessors.
 */
#include "engine/OriginList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ProjectTesselle {

void OriginList::ThrowTooMany(std::size_t count) {
  throw std::length_error("A cell holds at most " + std::to_string(CAPACITY) + " origins, got " +
                          std::to_string(count));
}

void OriginList::ThrowOutOfRange(std::size_t index) const {
  throw std::out_of_range("Origin " + std::to_string(index) + " of " + std::to_string(size_));
}

bool OriginList::operator==(const OriginList& other) const {
  // Comparing set_ keeps an unset list unequal to an empty one, though both have no elements;
  // slots past size_ are ignored.
  return set_ == other.set_ && std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace ProjectTesselle
