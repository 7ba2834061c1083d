#include "platform/media/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"

namespace Platform {

namespace {
int& OpenCount() {
  static int count = 0;
  return count;
}
}  // namespace

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no audio device, sound is off: ") + SDL_GetError());
    return;
  }
  subsystem_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    Log::Info(std::string("no audio device, sound is off: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  ++OpenCount();
}

AudioDevice::~AudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    --OpenCount();
  }
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool AudioDevice::Available() { return OpenCount() > 0; }

}  // namespace Platform
