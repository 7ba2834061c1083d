#include "platform/media/LibraryLoader.h"

#include <SDL.h>

#include <cstring>

namespace Platform {

bool LibraryLoader::Open(const char* file, std::span<const Function> functions, std::string& error) {
  void* handle = SDL_LoadObject(file);
  if (!handle) {
    error = SDL_GetError();
    return false;
  }
  for (const Function& function : functions) {
    void* address = SDL_LoadFunction(handle, function.name);
    if (!address) {
      error = std::string(file) + " has no " + function.name;
      SDL_UnloadObject(handle);
      return false;
    }
    // Copied, not cast: ISO C++ has no cast from an object pointer to a function pointer.
    static_assert(sizeof(void (*)()) == sizeof address);
    std::memcpy(function.slot, &address, sizeof address);
  }
  return true;
}

}  // namespace Platform
