#pragma once

namespace Platform {
class SceneObject;
}
class SoundAudio;

// The sound set-up both screens run near the end of their start-up.
class ScreenAudio {
 public:
  static constexpr const char* SOUND_SWITCH = "app.settings_sound";

  // Adds a new sound source to `screen`, muted while the sound switch is off, and a SoundAudio
  // that plays on it, with the intro at its first run. Returns the SoundAudio.
  static SoundAudio& InitAudio(Platform::SceneObject& screen);
};
