/*
 * Registers one device for the static methods and moves it from waiting to open or silent. The
 * first Open settles which, since tried_ is set before the attempt and never cleared. Actions
 * queued while it waits run in order on success.
 */
#include "platform/media/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/media/MixerLibrary.h"

namespace Platform {

namespace {
AudioDevice*& Current() {
  static AudioDevice* current = nullptr;
  return current;
}
}  // namespace

AudioDevice::AudioDevice(Later) {
  if (Current()) throw ArgumentError("an audio device is already made");
  Current() = this;
}

// The delegated constructor has finished by the time Open runs, so if Open throws, the destructor
// still clears Current().
AudioDevice::AudioDevice() : AudioDevice(kLater) { Open(); }

// Undoes only the steps OpenOutput reached, the mixer before the SDL subsystem it plays through.
AudioDevice::~AudioDevice() {
  if (open_) {
    mixer_->HaltChannel(-1);
    mixer_->CloseAudio();
    mixer_->Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  Current() = nullptr;
}

void AudioDevice::Open() {
  if (tried_) return;
  tried_ = true;
  // Moved out first so that an action calling Forget cannot change the list being walked. On
  // failure the actions are dropped with this local.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  if (!OpenOutput()) return;
  for (auto& [owner, action] : waiting) action();
}

bool AudioDevice::OpenOutput() {
  mixer_ = MixerLibrary::Load();
  if (!mixer_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no audio device, sound is off: ") + SDL_GetError());
    return false;
  }
  subsystem_ = true;
  mixer_->Init(MIX_INIT_OGG);
  if (mixer_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    Log::Info(std::string("no audio device, sound is off: ") + SDL_GetError());
    mixer_->Quit();
    return false;
  }
  mixer_->AllocateChannels(kChannels);
  open_ = true;
  return true;
}

bool AudioDevice::Available() { return Current() && Current()->open_; }

bool AudioDevice::Opening() { return Current() && !Current()->tried_; }

const MixerApi& AudioDevice::Mixer() {
  if (!Available()) throw ArgumentError("no audio device is open");
  return *Current()->mixer_;
}

// With no device, or once Open has been tried, the action is discarded without running, even if
// the device is open.
void AudioDevice::WhenOpen(const void* owner, std::function<void()> action) {
  if (Opening()) Current()->waiting_.emplace_back(owner, std::move(action));
}

void AudioDevice::Forget(const void* owner) {
  if (Current()) std::erase_if(Current()->waiting_, [owner](const auto& entry) { return entry.first == owner; });
}

}  // namespace Platform
