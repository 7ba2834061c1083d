/*
 * Finds the sound mixer and hands out a table of its functions. On the desktop Load goes through
 * the current names, returns the table of a library already loaded under that name, and otherwise
 * tries to open it; in the browser it returns a table of linked functions. SetNames changes what
 * later calls of Load try.
 */
#include "platform/media/MixerLibrary.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/LibraryLoader.h"

namespace Platform {

namespace {
// Returned by reference so that SetNames can replace the span; the span does not own the names, so
// their array has to outlive its use.
std::span<const char* const>& Names() {
  static std::span<const char* const> names = MixerLibrary::kNames;
  return names;
}

#ifdef __EMSCRIPTEN__
const MixerApi* Linked() {
  static const MixerApi api = [] {
    MixerApi linked;
#define TESSELLE_MIXER_LINK(name) linked.name = &::Mix_##name;
    TESSELLE_MIXER_FUNCTIONS(TESSELLE_MIXER_LINK)
#undef TESSELLE_MIXER_LINK
    return linked;
  }();
  return &api;
}
#else
struct Loaded {
  std::string name;
  MixerApi api;
};

// Every library loaded so far, by the name it was loaded with; never unloaded.
std::vector<std::unique_ptr<Loaded> >& Libraries() {
  static std::vector<std::unique_ptr<Loaded> > libraries;
  return libraries;
}

// The library's table, or nullptr with the reason in `error`.
std::unique_ptr<Loaded> Open(const char* name, std::string& error) {
  // On the heap, so the table keeps its address when the vector of libraries grows; Load hands out
  // pointers to it.
  auto loaded = std::make_unique<Loaded>();
  loaded->name = name;
#define TESSELLE_MIXER_SLOT(function) {"Mix_" #function, &loaded->api.function},
  const LibraryLoader::Function functions[] = {TESSELLE_MIXER_FUNCTIONS(TESSELLE_MIXER_SLOT)};
#undef TESSELLE_MIXER_SLOT
  return LibraryLoader::Open(name, functions, error) ? std::move(loaded) : nullptr;
}
#endif
}  // namespace

const MixerApi* MixerLibrary::Load() {
#ifdef __EMSCRIPTEN__
  return Linked();
#else
  std::string errors;
  for (const char* name : Names()) {
    for (const auto& loaded : Libraries())
      if (loaded->name == name) return &loaded->api;
    std::string error;
    if (auto loaded = Open(name, error)) {
      Libraries().push_back(std::move(loaded));
      return &Libraries().back()->api;
    }
    // Failures are collected and logged once, after the last name.
    errors += (errors.empty() ? "" : "; ") + error;
  }
  Log::Info("no sound mixer library, sound is off: " + (errors.empty() ? std::string("no name to try") : errors));
  return nullptr;
#endif
}

std::span<const char* const> MixerLibrary::SetNames(std::span<const char* const> names) {
  std::span<const char* const> previous = Names();
  Names() = names;
  return previous;
}

}  // namespace Platform
