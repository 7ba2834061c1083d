#pragma once

#include <SDL_mixer.h>

// The SDL_mixer functions the game calls, without their "Mix_" prefix: the one list the table and
// its two fillings are made from.
// clang-format off
#define TESSELLE_MIXER_FUNCTIONS(X) \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) \
  X(LoadWAV_RW) X(FreeChunk) X(PlayChannel) X(Volume) X(Playing) X(HaltChannel)
// clang-format on

namespace Platform {

// The mixer as one table: filled from the library loaded at run time on the desktop, and with the
// linked functions themselves in the browser (MixerLibrary).
struct MixerApi {
#define TESSELLE_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
  TESSELLE_MIXER_FUNCTIONS(TESSELLE_MIXER_FIELD)
#undef TESSELLE_MIXER_FIELD
};

}  // namespace Platform
