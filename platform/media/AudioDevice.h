#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/media/MixerApi.h"

namespace Platform {

// The mixer's audio output for the run, one at a time. When no device can be opened (no sound
// output, no mixer library) the game stays silent: clips load as none and sources play nothing,
// without errors. A device can be made before it opens (the game opens it once its first frame is
// shown, so that start-up does not wait for it): meanwhile clips load without decoding and sounds
// wait, to play once it opens or be dropped if it cannot.
class AudioDevice {
 public:
  struct Later {};
  static constexpr Later kLater{};

  AudioDevice();  // opens at once
  explicit AudioDevice(Later);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the output and plays what waited for it. Only the first call does anything.
  void Open();
  bool IsOpen() const { return open_; }

  // True while the device is open.
  static bool Available();
  // True while a device waits for its Open.
  static bool Opening();
  // The open device's mixer; only while Available().
  static const MixerApi& Mixer();
  // Runs `action` when the waiting device opens; dropped if it cannot, or if `owner` is forgotten
  // first.
  static void WhenOpen(const void* owner, std::function<void()> action);
  static void Forget(const void* owner);

  static constexpr int kChannels = 16;
  // About 12 ms at 44.1 kHz: a merge sound lands with its slide.
  static constexpr int kBufferSamples = 512;

 private:
  bool OpenOutput();
  const MixerApi* mixer_ = nullptr;
  bool tried_ = false;
  bool open_ = false;
  bool subsystem_ = false;
  std::vector<std::pair<const void*, std::function<void()>>> waiting_;
};

}  // namespace Platform
