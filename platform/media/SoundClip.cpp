#include "platform/media/SoundClip.h"

#include <SDL_mixer.h>

#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/media/AudioDevice.h"

namespace Platform {

namespace {
float LengthOf(const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  int bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
  return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}
}  // namespace

SoundClip::SoundClip(Mix_Chunk* chunk, float lengthSeconds) : chunk_(chunk), length_(lengthSeconds) {}

SoundClip::~SoundClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<SoundClip> SoundClip::Load(std::string_view path) {
  // Look the path up first: a path outside the resources is an error even without sound.
  auto file = ResourceStore::Current().Find(path, {".wav", ".ogg"});
  if (!file || !AudioDevice::Available()) return nullptr;
  SDL_RWops* source = SDL_RWFromFile(file->string().c_str(), "rb");
  if (!source) {
    Log::Error("sound clip " + std::string(path) + " cannot be opened: " + SDL_GetError());
    return nullptr;
  }
  // Closed here, not by the mixer: its error path for undecodable files leaks the source.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
  SDL_RWclose(source);
  if (!chunk) {
    Log::Error("sound clip " + std::string(path) + " cannot be decoded: " + Mix_GetError());
    return nullptr;
  }
  return std::make_shared<SoundClip>(chunk, LengthOf(chunk));
}

}  // namespace Platform
