#pragma once

#include <string>

namespace Platform {

// The mixer's audio output for the run. When no device can be opened the game stays silent:
// clips load as none and sources play nothing, without errors.
class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsOpen() const { return open_; }
  // True while some AudioDevice has the mixer open.
  static bool Available();

  static constexpr int kChannels = 16;
  // About 12 ms at 44.1 kHz: a merge sound lands with its slide.
  static constexpr int kBufferSamples = 512;

 private:
  bool open_ = false;
  bool subsystem_ = false;
};

}  // namespace Platform
