#pragma once

#include <string>

#include "platform/media/TtfApi.h"

namespace Platform {

// SDL2_ttf, loaded on a worker from the moment the first font cache is made (the renderer's)
// rather than linked: linking it makes every
// start load it, FreeType, HarfBuzz and GLib before main (most of a millisecond). The browser
// links it in, and the same table is filled with its functions.
class TtfLibrary {
 public:
  // The names to try, in order: the Linux one (Debian's package), then Android's.
  static constexpr const char* kNames[] = {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"};

  // Starts loading it on a worker; the first call does, later ones nothing.
  static void LoadAhead();
  // The table, waiting for the loading if need be; nullptr when no name loads with every
  // function, the reasons in `error` (the caller logs them, on the main thread).
  static const TtfApi* Get(std::string& error);
};

}  // namespace Platform
