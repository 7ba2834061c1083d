/*
 * Gives a screen object its sound source and the SoundAudio that plays on it, with the saved
 * switch deciding whether the source starts muted.
 */
#include "services/ScreenAudio.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/media/SoundSource.h"
#include "services/SoundAudio.h"

namespace {

// Read as the saved-progress helper reads booleans: "True" in any letter case, else off.
bool SoundSwitchOn() {
  std::string text = Platform::PreferenceStore::Current().GetString(ScreenAudio::SOUND_SWITCH);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "true";
}

}  // namespace

SoundAudio& ScreenAudio::InitAudio(Platform::SceneObject& screen) {
  auto& source = screen.AddComponent<Platform::SoundSource>();
  // The switch is read only at this moment; a later change must be applied to the source itself.
  source.SetMute(!SoundSwitchOn());
  auto& audio = screen.AddComponent<SoundAudio>();
  // Needed before the SoundAudio first runs, which sets the volume and plays the intro.
  audio.Source = &source;
  audio.PlayIntroAtStartup = true;
  return audio;
}
