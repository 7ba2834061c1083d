/*
 * Loads five clips through a replaceable loader shared by all instances, then plays them on
 * Source; merges, wins and wrong moves also ask for a vibration, even when no sound can play.
 */
#include "services/SoundAudio.h"

#include "services/Haptics.h"

namespace {

// Being a function-local static, the loader is set up on first use, whatever the static
// initialisation order.
SoundAudio::ClipLoader& Loader() {
  static SoundAudio::ClipLoader loader = [](std::string_view path) { return Platform::SoundClip::Load(path); };
  return loader;
}

}  // namespace

SoundAudio::ClipLoader SoundAudio::SetClipLoader(ClipLoader loader) {
  ClipLoader previous = Loader();
  // An empty argument brings back the default, since calling an empty std::function throws.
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
  // Comes last because the intro needs its clip loaded and the volume set.
  if (PlayIntroAtStartup) Play(IntroAudioClip);
}

void SoundAudio::Play(const std::shared_ptr<Platform::SoundClip>& clip) {
  if (Source && clip) Source->PlayOneShot(clip);
}

void SoundAudio::PlayMove() {}  // a plain slide is silent
// A phone also feels what it plays: the switch of each is the player's own.
void SoundAudio::PlayMerge() {
  Play(MergeAudioClip);
  Haptics::Merge();
}
void SoundAudio::PlayWrong() {
  Play(WrongAudioClip);
  Haptics::Wrong();
}
void SoundAudio::PlayWin() {
  Play(WinAudioClip);
  Haptics::Win();
}
void SoundAudio::PlayLoss() { Play(LossAudioClip); }
