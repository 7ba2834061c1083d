// The real executable on a machine without a display: it says so and stops, instead of running an
// invisible window until killed.
#include <gtest/gtest.h>

#include <chrono>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using TestSupport::GameProcess;
using namespace std::chrono_literals;

namespace {

TEST(NoDisplay, TheGameSaysSoSuggestsHeadlessAndFails) {
  TestSupport::TempFolder prefs;
  GameProcess::Launch windowed;
  windowed.headless = false;
  windowed.unsetVariables = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  // No frame limit: only the missing display may end the run.
  const GameProcess::Outcome run = GameProcess::Run({"--prefs", prefs.Path().string()}, 20s, windowed);
  EXPECT_FALSE(run.timedOut) << run.log;
  EXPECT_NE(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("--headless"), std::string::npos) << run.log;
}

}  // namespace
