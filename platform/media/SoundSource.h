#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"
#include "platform/media/SoundClip.h"

namespace Platform {

// Plays one-shot clips on mixer channels. Mute sets the volume of its playing channels to 0 (and
// of channels it starts later) instead of pausing them, so one-shots keep their place; unmuting
// makes them audible again for the rest of their length. While the device waits to open, one-shots
// wait with it; without an audio device nothing plays and nothing fails.
class SoundSource : public ComponentOf<SoundSource> {
 public:
  static constexpr std::string_view kTypeName = "SoundSource";

  ~SoundSource() override;

  float Volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale = 1);
  // Channels this source started that are still playing.
  int PlayingCount() const;

  void ReadSettings(const nlohmann::json& settings) override;

 private:
  struct Playing {
    int channel = -1;
    float volumeScale = 1;
  };
  // Drops channels that finished or that another source took over.
  void Prune();
  void ApplyVolume();
  int MixVolume(float volumeScale) const;
  float volume_ = 1;
  bool mute_ = false;
  // A copy plays nothing yet.
  NotCopied<std::vector<Playing>> channels_;
};

}  // namespace Platform
