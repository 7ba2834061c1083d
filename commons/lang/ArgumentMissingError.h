#pragma once

#include "platform/core/Errors.h"

namespace Commons::Lang {

// A required argument was not given (a null pointer, an empty optional, an empty function).
class ArgumentMissingError : public Platform::ArgumentError {
 public:
  ArgumentMissingError() : Platform::ArgumentError("argument is missing") {}
};

}  // namespace Commons::Lang
