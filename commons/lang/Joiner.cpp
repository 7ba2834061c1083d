/*
 * Makes joiners that own a copy of their separator.
 */
#include "commons/lang/Joiner.h"

namespace Commons::Lang {

Joiner Joiner::On(OptionalText separator) {
  Joiner joiner;
  joiner.separator = std::string(separator.View());
  return joiner;
}

std::string Joiner::Join(std::initializer_list<OptionalText> array) const {
  // The explicit template argument selects the range overload; a plain Join(array) would call
  // itself.
  return Join<std::initializer_list<OptionalText>>(array);
}

}  // namespace Commons::Lang
