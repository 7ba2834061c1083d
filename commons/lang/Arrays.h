#pragma once

#include <ranges>
#include <vector>

namespace Commons::Lang {

// Bounds checks and appending for arrays (any sized range; Add works on std::vector).
class Arrays {
 public:
  template <std::ranges::sized_range R>
  static bool InBound(const R& array, int i) {
    return i >= 0 && static_cast<size_t>(i) < std::ranges::size(array);
  }

  template <std::ranges::sized_range R>
  static bool OutOfBound(const R& array, int i) {
    return !InBound(array, i);
  }

  // A new array: the elements of `array` in order, then `element`. `array` is left as it is.
  template <class T>
  static std::vector<T> Add(const std::vector<T>& array, T element) {
    std::vector<T> grown;
    grown.reserve(array.size() + 1);
    grown.insert(grown.end(), array.begin(), array.end());
    grown.push_back(std::move(element));
    return grown;
  }
};

}  // namespace Commons::Lang
