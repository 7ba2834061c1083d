#pragma once

#include <stdexcept>
#include <string>

// The failures the game raises. The runtime's handler logs the message in one line and goes on
// with the next notification; code below it catches them only where bad content has a logged
// fallback (a damaged file or row left out, docs/ARCHITECTURE.md's error policy lists them).
namespace Platform {

// A caller passed a value the operation cannot take ("Length must be equal to 6").
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A looked-up thing (scene object, registry entry, component) does not exist; the message names it.
class NotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that should be a number, colour or other formatted value is not.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A resource is missing, unreadable, malformed or outside the resource folder; the message names it.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Platform
