/*
 * Checks the sound component that ScreenAudio attaches to a screen object, using real clips and an
 * audio device opened on a dummy driver. InitAudio creates the source and applies the saved sound
 * switch at once, while clips load and the intro starts on the first frame. Preferences, the store
 * and the intro flag therefore have to be set before that frame is stepped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/HeadlessDriver.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/SoundSource.h"
#include "services/ScreenAudio.h"
#include "services/SoundAudio.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

namespace {

// The last argument 0 keeps a driver already chosen in the environment. The function returns a
// value so that it can run as a member initialiser.
bool UseDummyAudio() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}

// The built resources (with the synthesised clips), a fresh preference store and the dummy audio
// driver, so that clips really load and play.
class SoundFixture : public ::testing::Test {
 protected:
  // Must stay above the audio device, since the variable has to be set before the device opens.
  bool dummy = UseDummyAudio();
  Platform::AudioDevice audio;
  Platform::ResourceStore store{Platform::ResourceStore::DefaultRoot()};
  TestSupport::TempFolder prefsFolder;
  Platform::PreferenceStore prefs{prefsFolder.Path()};
  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime};
  Platform::SceneObject& screen = runtime.ActiveScene().AddRoot("GameScene");
  std::vector<std::string> loaded;
  // Destroyed before the members above it, so the store, the preferences and the path list outlive
  // the settings that use them.
  TestSupport::ScopedGlobals globals;

  void SetUp() override {
    // A fatal failure here skips the test body, so no test runs without a device.
    ASSERT_TRUE(audio.IsOpen());
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::PreferenceStore::SetCurrent, &prefs)
        .Set(&SoundAudio::SetClipLoader, [this](std::string_view path) {
          // Notes the path, then hands over to the real loader, so the order can be checked while
          // the clips still load.
          loaded.emplace_back(path);
          return Platform::SoundClip::Load(path);
        });
  }
};

}  // namespace

TEST_F(SoundFixture, SetUpLoadsClipsInOrderSetsVolumeAndPlaysIntro) {
  prefs.SetString("app.settings_sound", "True");
  SoundAudio& sound = ScreenAudio::InitAudio(screen);
  ASSERT_NE(sound.Source, nullptr);
  EXPECT_EQ(sound.Source, screen.GetComponent<Platform::SoundSource>());
  EXPECT_FALSE(sound.Source->Mute());
  EXPECT_TRUE(sound.PlayIntroAtStartup);
  EXPECT_TRUE(loaded.empty()) << "nothing loads before the component first runs";

  driver.StepFrame();
  EXPECT_EQ(loaded,
            (std::vector<std::string>{"Sounds/merge", "Sounds/wrong", "Sounds/intro", "Sounds/win", "Sounds/loss"}));
  for (const auto* clip :
       {&sound.IntroAudioClip, &sound.MergeAudioClip, &sound.WrongAudioClip, &sound.WinAudioClip, &sound.LossAudioClip})
    EXPECT_NE(*clip, nullptr);
  EXPECT_FLOAT_EQ(sound.Source->Volume(), 0.7f);
  EXPECT_EQ(sound.Source->PlayingCount(), 1) << "the intro";
}

TEST_F(SoundFixture, SwitchOffMutesTheSourceButClipsStillPlay) {
  for (const char* stored : {"False", "", "false"}) {
    prefs.SetString("app.settings_sound", stored);
    // A new child for each value gives each pass its own source, so the playing count starts from
    // zero.
    auto& object = screen.AddChild(std::string("screen ") + stored);
    SoundAudio& sound = ScreenAudio::InitAudio(object);
    driver.StepFrame();
    EXPECT_TRUE(sound.Source->Mute()) << '"' << stored << '"';
    EXPECT_EQ(sound.Source->PlayingCount(), 1) << "the intro plays on the muted source";
  }
  prefs.SetString("app.settings_sound", "TRUE");
  EXPECT_FALSE(ScreenAudio::InitAudio(screen.AddChild("on")).Source->Mute());
}

TEST_F(SoundFixture, GameSoundsPlayOneShotsAndAPlainMoveIsSilent) {
  prefs.SetString("app.settings_sound", "True");
  SoundAudio& sound = ScreenAudio::InitAudio(screen);
  // Cleared before the first frame, when the intro would start.
  sound.PlayIntroAtStartup = false;
  driver.StepFrame();
  EXPECT_EQ(sound.Source->PlayingCount(), 0);
  sound.PlayMove();
  EXPECT_EQ(sound.Source->PlayingCount(), 0);
  sound.PlayMerge();
  sound.PlayWrong();
  sound.PlayWin();
  sound.PlayLoss();
  // One source holds all four sounds at once; a later one does not replace an earlier one.
  EXPECT_EQ(sound.Source->PlayingCount(), 4);
}

TEST_F(SoundFixture, MissingClipsLeaveSilence) {
  TestSupport::TempFolder empty;
  Platform::ResourceStore noSounds(empty.Path());
  // Replaced before the first frame, so every clip is looked up in the empty folder. Playing a
  // clip that stayed null must then do nothing.
  Platform::ResourceStore::SetCurrent(&noSounds);
  SoundAudio& sound = ScreenAudio::InitAudio(screen);
  driver.StepFrame();
  EXPECT_EQ(sound.IntroAudioClip, nullptr);
  sound.PlayMerge();
  EXPECT_EQ(sound.Source->PlayingCount(), 0);
  EXPECT_TRUE(sound.Source->Mute()) << "no saved switch reads as off";
}
