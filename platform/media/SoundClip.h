#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace Platform {

struct MixerApi;

// A sound from the resource store (WAV or OGG), by path without extension. Load gives nullptr when
// the file is missing, when there is no audio device, or when the open device cannot decode it.
// Loaded while the device waits to open, the clip is decoded when it first plays.
class SoundClip {
 public:
  SoundClip(std::filesystem::path file, std::string name);
  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  static std::shared_ptr<SoundClip> Load(std::string_view path);

  // The decoded sound, decoded on first need: nullptr while no device is open, or when the file
  // does not decode (logged once).
  Mix_Chunk* Chunk();
  // Seconds; 0 until decoded.
  float Length() const { return length_; }

 private:
  void Decode();
  std::filesystem::path file_;
  std::string name_;
  const MixerApi* mixer_ = nullptr;  // what decoded it, and frees it
  Mix_Chunk* chunk_ = nullptr;
  bool failed_ = false;
  float length_ = 0;
};

}  // namespace Platform
