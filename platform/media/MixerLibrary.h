#pragma once

#include <span>

#include "platform/media/MixerApi.h"

namespace Platform {

// SDL2_mixer, loaded when sound first starts rather than linked: linking it makes every start load
// it and its dozen codec and sound-server libraries before main, sound or not. The browser links it
// in, and the same table is filled with its functions.
class MixerLibrary {
 public:
  // The names to try, in order: the Linux one (Debian's package), then Android's.
  static constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

  // The table of the first of the names that loads with every function, or nullptr (with one log
  // line) when none does. A library once loaded stays for the run: clips and the mixer's own
  // thread may still use it after its device closed.
  static const MixerApi* Load();

  // Replaces the names Load tries (tests point it at a library that does not exist). Returns the
  // previous names.
  static std::span<const char* const> SetNames(std::span<const char* const> names);
};

}  // namespace Platform
