#pragma once

#include <memory>
#include <string_view>

struct Mix_Chunk;

namespace Platform {

// A sound from the resource store (WAV or OGG), by path without extension. nullptr when missing
// or when there is no audio device.
class SoundClip {
 public:
  explicit SoundClip(Mix_Chunk* chunk, float lengthSeconds);
  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  static std::shared_ptr<SoundClip> Load(std::string_view path);

  Mix_Chunk* Chunk() const { return chunk_; }
  float Length() const { return length_; }

 private:
  Mix_Chunk* chunk_ = nullptr;
  float length_ = 0;
};

}  // namespace Platform
