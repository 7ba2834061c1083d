#pragma once

#include <concepts>
#include <string>

#include "commons/lang/ArgumentMissingError.h"

namespace Commons::Lang {

// Argument checks that fail by throwing.
class Contract {
 public:
  // Throws a default-made T when `condition` is false. A T without a default constructor (such as
  // the standard library's logic errors) is made with a message instead.
  template <class T>
  requires std::default_initializable<T> || std::constructible_from<T, std::string>
  static void Requires(bool condition) {
    if (condition) return;
    if constexpr (std::default_initializable<T>) {
      throw T();
    } else {
      throw T(std::string("requirement not met"));
    }
  }

  // Throws ArgumentMissingError when `obj` is empty: a null (smart) pointer, an empty optional or
  // function, anything that tests false.
  template <class P>
  requires requires(const P& p) { static_cast<bool>(p); }
  static void RequiresNotNull(const P& obj) { Requires<ArgumentMissingError>(static_cast<bool>(obj)); }
};

}  // namespace Commons::Lang
