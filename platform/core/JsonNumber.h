#pragma once

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Platform {

// Numbers of content files into the game's fields, refusing what the field cannot hold (1e300 as a
// float, 3e9 or 8.5 as an integer) instead of converting it with undefined results.
class JsonNumber {
 public:
  static bool ToFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double n = value.get<double>();
    if (!std::isfinite(n) || std::fabs(n) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(n);
    return true;
  }

  // Whole numbers written with a fraction part of zero ("3.0") are taken too.
  template <class T>
  static bool ToInteger(const nlohmann::json& value, T& out) {
    if (value.is_number_unsigned()) return Fits(value.get<std::uint64_t>(), out);
    if (value.is_number_integer()) return Fits(value.get<std::int64_t>(), out);
    if (!value.is_number_float()) return false;
    const double n = value.get<double>();
    // max + 1 is a power of two, exact as a double even where max itself is not.
    if (!std::isfinite(n) || std::trunc(n) != n || n < static_cast<double>(std::numeric_limits<T>::min()) ||
        n >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
      return false;
    out = static_cast<T>(n);
    return true;
  }

 private:
  template <class N, class T>
  static bool Fits(N n, T& out) {
    if (!std::in_range<T>(n)) return false;
    out = static_cast<T>(n);
    return true;
  }
};

}  // namespace Platform
