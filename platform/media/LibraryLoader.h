#pragma once

#include <span>
#include <string>

namespace Platform {

// A library loaded at run time through SDL's portable loader, with the functions the game calls
// from it; never unloaded (its functions may still run on other threads).
class LibraryLoader {
 public:
  struct Function {
    const char* name;
    void* slot;  // the address of a function pointer, set when the library is opened
  };
  // Opens `file` and sets every function; false (with the reason in `error`) when it cannot be
  // opened or lacks one of them.
  static bool Open(const char* file, std::span<const Function> functions, std::string& error);
};

}  // namespace Platform
