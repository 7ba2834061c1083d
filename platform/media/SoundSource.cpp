#include "platform/media/SoundSource.h"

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

SoundSource::~SoundSource() {
  // One-shots end with their source, and what waited for the device is dropped.
  AudioDevice::Forget(this);
  Prune();
  for (const Playing& p : channels_) {
    AudioDevice::Mixer().HaltChannel(p.channel);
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
  if (!clip) return;
  if (!AudioDevice::Available()) {
    // Sound opens after the first frame: what the first frames ask for plays then.
    AudioDevice::WhenOpen(this, [this, clip, volumeScale] { PlayOneShot(clip, volumeScale); });
    return;
  }
  Mix_Chunk* chunk = clip->Chunk();
  if (!chunk) return;
  const MixerApi& mixer = AudioDevice::Mixer();
  Prune();
  int channel = mixer.PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    // Every channel busy: make room rather than drop the sound.
    mixer.AllocateChannels(mixer.AllocateChannels(-1) * 2);
    channel = mixer.PlayChannel(-1, chunk, 0);
    if (channel < 0) return;
  }
  // Another source may still list this channel from an earlier sound; ownership moves here.
  SetOwner(channel, this);
  mixer.Volume(channel, MixVolume(volumeScale));
  channels_.push_back({channel, volumeScale});
}

int SoundSource::PlayingCount() const {
  if (!AudioDevice::Available()) return 0;
  int count = 0;
  for (const Playing& p : channels_)
    if (OwnerOf(p.channel) == this && AudioDevice::Mixer().Playing(p.channel)) ++count;
  return count;
}

void SoundSource::Prune() {
  if (!AudioDevice::Available()) {
    channels_.clear();
    return;
  }
  std::erase_if(channels_, [this](const Playing& p) {
    return OwnerOf(p.channel) != this || !AudioDevice::Mixer().Playing(p.channel);
  });
}

void SoundSource::ApplyVolume() {
  Prune();
  for (const Playing& p : channels_) AudioDevice::Mixer().Volume(p.channel, MixVolume(p.volumeScale));
}

void SoundSource::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  float volume = volume_;
  if (s.Read("volume", volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
  s.Read("mute", mute_);
}

}  // namespace Platform
