#include "platform/media/SoundSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/media/AudioDevice.h"

namespace Platform {

namespace {
// Which source last started each mixer channel; a channel that finished may be reused by anyone.
std::vector<const SoundSource*>& Owners() {
  static std::vector<const SoundSource*> owners;
  return owners;
}

void SetOwner(int channel, const SoundSource* owner) {
  auto& owners = Owners();
  if (static_cast<std::size_t>(channel) >= owners.size()) owners.resize(static_cast<std::size_t>(channel) + 1, nullptr);
  owners[static_cast<std::size_t>(channel)] = owner;
}

const SoundSource* OwnerOf(int channel) {
  auto& owners = Owners();
  return static_cast<std::size_t>(channel) < owners.size() ? owners[static_cast<std::size_t>(channel)] : nullptr;
}
}  // namespace

SoundSource::SoundSource(const SoundSource& other)
    : ComponentOf<SoundSource>(other), volume_(other.volume_), mute_(other.mute_) {}

SoundSource::~SoundSource() {
  // One-shots end with their source.
  Prune();
  for (const Playing& p : channels_) {
    Mix_HaltChannel(p.channel);
    SetOwner(p.channel, nullptr);
  }
}

void SoundSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void SoundSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

int SoundSource::MixVolume(float volumeScale) const {
  if (mute_) return 0;
  float v = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void SoundSource::PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) {
  if (!clip || !clip->Chunk() || !AudioDevice::Available()) return;
  Prune();
  int channel = Mix_PlayChannel(-1, clip->Chunk(), 0);
  if (channel < 0) {
    // Every channel busy: make room rather than drop the sound.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, clip->Chunk(), 0);
    if (channel < 0) return;
  }
  // Another source may still list this channel from an earlier sound; ownership moves here.
  SetOwner(channel, this);
  Mix_Volume(channel, MixVolume(volumeScale));
  channels_.push_back({channel, volumeScale});
}

int SoundSource::PlayingCount() const {
  int count = 0;
  for (const Playing& p : channels_)
    if (OwnerOf(p.channel) == this && Mix_Playing(p.channel)) ++count;
  return count;
}

void SoundSource::Prune() {
  if (!AudioDevice::Available()) {
    channels_.clear();
    return;
  }
  std::erase_if(channels_, [this](const Playing& p) { return OwnerOf(p.channel) != this || !Mix_Playing(p.channel); });
}

void SoundSource::ApplyVolume() {
  Prune();
  for (const Playing& p : channels_) Mix_Volume(p.channel, MixVolume(p.volumeScale));
}

void SoundSource::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  float volume = volume_;
  if (s.Read("volume", volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
  s.Read("mute", mute_);
}

}  // namespace Platform
