/*
 * Ties a sound file to its decoded samples. Load decodes at once if the device is open; otherwise
 * the first Chunk call after it opens does so. The outcome stays in chunk_ or failed_, so later
 * calls neither decode again nor repeat a logged error.
 */
#include "platform/media/SoundClip.h"

#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/MixerApi.h"

namespace Platform {

namespace {
// The mixer converts chunks to its output format, so that format gives the time: at 44100 Hz, 2
// channels and 16 bits, 352800 bytes / 176400 a second = 2 seconds.
float LengthOf(const MixerApi& mixer, const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!mixer.QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  int bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
  return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}
}  // namespace

SoundClip::SoundClip(std::filesystem::path file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}

SoundClip::~SoundClip() {
  // A successful Decode sets mixer_ along with chunk_, so it is not null here.
  if (chunk_) mixer_->FreeChunk(chunk_);
}

std::shared_ptr<SoundClip> SoundClip::Load(std::string_view path) {
  // Look the path up first: a path outside the resources is an error even without sound.
  auto file = ResourceStore::Current().Find(path, {".wav", ".ogg"});
  if (!file || !(AudioDevice::Available() || AudioDevice::Opening())) return nullptr;
  auto clip = std::make_shared<SoundClip>(*file, std::string(path));
  // While the device is still opening, a clip that will not decode is returned all the same.
  if (AudioDevice::Available() && !clip->Chunk()) return nullptr;
  return clip;
}

Mix_Chunk* SoundClip::Chunk() {
  if (!chunk_ && !failed_ && AudioDevice::Available()) Decode();
  return chunk_;
}

void SoundClip::Decode() {
  // Set up front so that both early returns leave it set; only success clears it.
  failed_ = true;
  SDL_RWops* source = SDL_RWFromFile(file_.string().c_str(), "rb");
  if (!source) {
    Log::Error("sound clip " + name_ + " cannot be opened: " + SDL_GetError());
    return;
  }
  const MixerApi& mixer = AudioDevice::Mixer();
  // Closed here, not by the mixer: its error path for undecodable files leaks the source.
  chunk_ = mixer.LoadWAV_RW(source, 0);
  SDL_RWclose(source);
  if (!chunk_) {
    Log::Error("sound clip " + name_ + " cannot be decoded: " + SDL_GetError());
    return;
  }
  failed_ = false;
  mixer_ = &mixer;
  length_ = LengthOf(mixer, chunk_);
}

}  // namespace Platform
