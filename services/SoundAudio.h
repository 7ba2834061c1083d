#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/NotCopied.h"
#include "platform/media/SoundClip.h"
#include "platform/media/SoundSource.h"

// The screen's sound effects, all played as one-shots on one source; a merge, a win and a wrong
// move are also felt on a phone (Haptics). The clips are loaded when the
// component first runs; a clip that cannot be loaded stays empty and plays nothing.
class SoundAudio : public Platform::ComponentOf<SoundAudio> {
 public:
  static constexpr std::string_view kTypeName = "SoundAudio";
  using ClipLoader = std::function<std::shared_ptr<Platform::SoundClip>(std::string_view path)>;

  static constexpr float VOLUME = 0.7f;

  // Belongs to the original's object; a copy is given its own by its screen.
  Platform::NotCopied<Platform::Handle<Platform::SoundSource>> Source;
  bool PlayIntroAtStartup = false;
  // Loaded when the component first runs (a copy loads its own).
  std::shared_ptr<Platform::SoundClip> IntroAudioClip;
  std::shared_ptr<Platform::SoundClip> MergeAudioClip;
  std::shared_ptr<Platform::SoundClip> WrongAudioClip;
  std::shared_ptr<Platform::SoundClip> WinAudioClip;
  std::shared_ptr<Platform::SoundClip> LossAudioClip;

  void OnStart() override;

  void PlayMove();
  void PlayMerge();
  void PlayWrong();
  void PlayWin();
  void PlayLoss();

  // How clips are read from the resource store (Platform::SoundClip::Load unless replaced; tests
  // replace it to see what is loaded). Returns the previous loader.
  static ClipLoader SetClipLoader(ClipLoader loader);

 private:
  void Play(const std::shared_ptr<Platform::SoundClip>& clip);
};
