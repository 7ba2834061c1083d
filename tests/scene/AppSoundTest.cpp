// The real run (App, headless, on the shipped resources and the dummy audio driver): the audio
// device opens only once the first frame is shown, and the intro the screen asks for in that frame
// plays then; without a mixer library the game runs on, silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "app/Main.h"
#include "dialogs/RegisterDialogs.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/media/App.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/MixerLibrary.h"
#include "platform/media/SoundSource.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"
#include "services/SoundAudio.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

namespace {

// Each case builds an App by hand over its own preferences folder and steps it one frame at a
// time, so the state before the first frame, right after it and after thirty more can be told
// apart. Results come from the audio device, from the SoundAudio found in the active scene and
// from the captured log. Registration of screens and dialogs runs once, before the first App,
// while Main is reset before each case and again after the last one.
constexpr const char* kNoMixer[] = {"libSDL2_mixer-none.so.0"};

// Searches the scene root by root and returns the first SoundAudio found, or null when no root has
// one, which the caller must check.
SoundAudio* ScreenSound(Platform::Runtime& runtime) {
  Platform::Scene& scene = runtime.ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i)
    if (auto* sound = scene.Root(i).GetComponentInChildren<SoundAudio>()) return sound;
  return nullptr;
}

TEST(AppSound, TheDeviceOpensOnceTheFirstFrameIsShownAndPlaysWhatThatFrameAsked) {
  // The last argument 0 means a driver already set in the environment is kept.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  RegisterGameScreen();
  RegisterMenuScreen();
  RegisterDialogs();
  struct Case {
    const char* scene;
    bool mixer;  // false: the mixer library cannot be loaded
  };
  for (const Case& c : {Case{"Menu", true}, Case{"Game", true}, Case{"Game", false}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.mixer ? "" : " without a mixer"));
    Main::ResetForTests();
    TestSupport::TempFolder prefsFolder;
    {
      Platform::PreferenceStore prefs(prefsFolder.Path());
      prefs.SetString("pref.help_at_startup", "False");
      prefs.SetString("app.settings_sound", "True");
      // Saved before the App is built on the same folder, so its first frame already finds the
      // sound switched on.
      prefs.Save();
    }
    std::vector<std::string> errors, lines;
    TestSupport::ScopedGlobals globals;
    // The sink writes to both vectors by reference. They are declared before globals and so
    // outlive it.
    globals.Set(&Platform::Log::SetSink, [&](Platform::Log::Level level, std::string_view line) {
      (level == Platform::Log::Level::Error ? errors : lines).emplace_back(line);
    });
    if (!c.mixer) globals.Set(&Platform::MixerLibrary::SetNames, std::span<const char* const>(kNoMixer));

    Platform::AppOptions options;
    options.scene = c.scene;
    options.headless = true;
    options.prefs = prefsFolder.Path();
    Platform::App app(options);
    EXPECT_FALSE(Platform::AudioDevice::Available()) << "nothing opens audio before the first frame";
    ASSERT_TRUE(app.Frame(app.FixedStep()));
    EXPECT_EQ(Platform::AudioDevice::Available(), c.mixer);
    SoundAudio* sound = ScreenSound(app.GetRuntime());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Source->PlayingCount(), c.mixer ? 1 : 0) << "the intro of the first frame";
    // Thirty more frames give a message repeated every frame the chance to show up in the count
    // below.
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app.Frame(app.FixedStep()));
    EXPECT_TRUE(errors.empty()) << errors.front();
    int soundOff = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Only lines below error level are
    // counted, so a missing mixer must be reported without an error.
    for (const std::string& line : lines) soundOff += line.find("sound is off") != std::string::npos;
    EXPECT_EQ(soundOff, c.mixer ? 0 : 1);
  }
  Main::ResetForTests();
}

}  // namespace
