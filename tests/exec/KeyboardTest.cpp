// The real executable played with the keyboard alone: SDL's key events reach the buttons through
// the keyboard focus, and what they change is saved.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/PreferenceStore.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

using TestSupport::GameProcess;
using TestSupport::TempFolder;
using namespace std::chrono_literals;

namespace {

TEST(Keyboard, EnterClosesTheHelpAndTabReachesTheSoundSwitchOfTheSettings) {
  TempFolder folder;
  const auto prefs = folder.Path() / "prefs";
  // A first start opens the help with the focus on its close button; on the map Tab goes first
  // to the settings button, and in the settings from their close button to the sound switch.
  folder.Write("keys",
               "15 key Enter\n"
               "20 key Tab\n"
               "25 key Enter\n"
               "30 key Tab\n"
               "35 key Enter\n"
               "40 key Escape\n");
  const GameProcess::Outcome run =
      GameProcess::Run({"--prefs", prefs.string(), "--input", (folder.Path() / "keys").string()}, 60s);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Platform::PreferenceStore(prefs).GetString("app.settings_sound"), "False") << run.log;
}

}  // namespace
