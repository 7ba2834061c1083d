/*
 * Loads the five clips through a replaceable loader when the component starts, then plays them
 * through one private method that ignores a missing source or clip.
 */
#include "services/SoundAudio.h"

namespace {

SoundAudio::ClipLoader& Loader() {
  static SoundAudio::ClipLoader loader = [](std::string_view path) { return Platform::SoundClip::Load(path); };
  return loader;
}

}  // namespace

SoundAudio::ClipLoader SoundAudio::SetClipLoader(ClipLoader loader) {
  ClipLoader previous = Loader();
  // An empty loader restores the default, so the stored function can always be called.
  Loader() = loader ? std::move(loader) : [](std::string_view path) { return Platform::SoundClip::Load(path); };
  return previous;
}

void SoundAudio::OnStart() {
  const ClipLoader& load = Loader();
  MergeAudioClip = load("Sounds/merge");
  WrongAudioClip = load("Sounds/wrong");
  IntroAudioClip = load("Sounds/intro");
  WinAudioClip = load("Sounds/win");
  LossAudioClip = load("Sounds/loss");
  if (Source) Source->SetVolume(VOLUME);
  // Comes after the loads and the volume, since the intro clip is empty until then.
  if (PlayIntroAtStartup) Play(IntroAudioClip);
}

void SoundAudio::Play(const std::shared_ptr<Platform::SoundClip>& clip) {
  if (Source && clip) Source->PlayOneShot(clip);
}

void SoundAudio::PlayMove() {}  // a plain slide is silent
void SoundAudio::PlayMerge() { Play(MergeAudioClip); }
void SoundAudio::PlayWrong() { Play(WrongAudioClip); }
void SoundAudio::PlayWin() { Play(WinAudioClip); }
void SoundAudio::PlayLoss() { Play(LossAudioClip); }
