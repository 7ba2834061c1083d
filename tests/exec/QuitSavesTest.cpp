// The real executable keeps the player's settings across a quit and a restart, whatever the quit.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "platform/core/PreferenceStore.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

using TestSupport::GameProcess;
using TestSupport::TempFolder;
using namespace std::chrono_literals;

namespace {

// On the map of a first start: close the help, open the settings and switch the sound.
constexpr const char* kSwitchSound =
    "15 tap-on HelpDialog1/CloseButton\n"
    "20 tap-on SettingsButton\n"
    "25 tap-on SettingsDialog/SoundButton\n";

TEST(QuitSaves, EveryWayOfQuittingKeepsTheSettingsForTheNextStart) {
  for (const char* quit : {"key Escape", "close", "signal TERM", "signal INT"}) {
    SCOPED_TRACE(quit);
    TempFolder folder;
    const auto prefs = folder.Path() / "prefs";
    // No frame limit: only the quit ends the run.
    folder.Write("switch", std::string(kSwitchSound) + "30 " + quit + "\n");
    const GameProcess::Outcome first =
        GameProcess::Run({"--prefs", prefs.string(), "--input", (folder.Path() / "switch").string()}, 60s);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_TRUE(std::filesystem::exists(prefs / "prefs.json")) << first.log;
    EXPECT_EQ(Platform::PreferenceStore(prefs).GetString("app.settings_sound"), "False");

    // The next start reads it: switching again turns the sound back on.
    const GameProcess::Outcome second =
        GameProcess::Run({"--prefs", prefs.string(), "--input", (folder.Path() / "switch").string()}, 60s);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(Platform::PreferenceStore(prefs).GetString("app.settings_sound"), "True");
  }
}

// The motion switch, pressed in the settings of the real game: the choice is the player's from
// then on, at every start (the desktop asks the system nothing, so it starts at full motion).
TEST(QuitSaves, TheMotionSwitchIsKeptForTheNextStart) {
  TempFolder folder;
  const auto prefs = folder.Path() / "prefs";
  folder.Write("switch",
               "15 tap-on HelpDialog1/CloseButton\n"
               "20 tap-on SettingsButton\n"
               "25 tap-on SettingsDialog/MotionButton\n"
               "30 key Escape\n");
  for (const char* expected : {"False", "True"}) {
    SCOPED_TRACE(expected);
    const GameProcess::Outcome run =
        GameProcess::Run({"--prefs", prefs.string(), "--input", (folder.Path() / "switch").string()}, 60s);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Platform::PreferenceStore(prefs).GetString("app.settings_motion"), expected);
  }
}

TEST(QuitSaves, AChangeIsStoredAtOnceSoThatAKillSoonAfterKeepsIt) {
  TempFolder folder;
  const auto prefs = folder.Path() / "prefs";
  folder.Write("switch", kSwitchSound);
  // Nothing quits: the run ends when the time is up, by SIGKILL, a few seconds after the switch.
  const GameProcess::Outcome run =
      GameProcess::Run({"--prefs", prefs.string(), "--input", (folder.Path() / "switch").string()}, 6s);
  ASSERT_TRUE(run.timedOut) << run.log;
  EXPECT_EQ(run.signal, SIGKILL);
  EXPECT_EQ(Platform::PreferenceStore(prefs).GetString("app.settings_sound"), "False") << run.log;
}

TEST(QuitSaves, AFirstStartThatOnlyOpensTheMapLeavesItsDefaults) {
  TempFolder folder;
  const GameProcess::Outcome run = GameProcess::Run({"--prefs", folder.Path().string(), "--frames", "5"}, 60s);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  Platform::PreferenceStore prefs(folder.Path());
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "True");
  EXPECT_EQ(prefs.GetInt("save.level_101"), 8);
}

}  // namespace
