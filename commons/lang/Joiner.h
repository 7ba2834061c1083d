#pragma once

#include <concepts>
#include <initializer_list>
#include <ranges>
#include <string>

#include "commons/lang/OptionalText.h"

namespace Commons::Lang {

// Joins texts with a separator between neighbours: Joiner::On(", ").Join({"a", "b"}) is "a, b".
// A missing element counts as the empty text.
class Joiner {
 public:
  std::string separator;

  // A missing separator joins with nothing.
  static Joiner On(OptionalText separator);

  std::string Join(std::initializer_list<OptionalText> array) const;

  // Any range of texts: std::vector<std::string>, std::vector<std::optional<std::string>>, ...
  template <std::ranges::input_range R>
  requires std::convertible_to<std::ranges::range_reference_t<const R&>, OptionalText> std::string Join(const R& array)
  const {
    std::string out;
    bool first = true;
    for (const auto& element : array) {
      if (!first) out += separator;
      first = false;
      out += OptionalText(element).View();
    }
    return out;
  }
};

}  // namespace Commons::Lang
