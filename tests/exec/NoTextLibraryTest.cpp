// The real executable on a machine where SDL2_ttf cannot be loaded: the game plays on without
// texts and says why once, instead of failing or repeating it every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/media/TtfLibrary.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

using TestSupport::GameProcess;
using namespace std::chrono_literals;

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(NoTextLibrary, TheGamePlaysOnWithoutTextsAndSaysSoOnce) {
  // Files of the library's names that are no library, found first by the loader.
  TestSupport::TempFolder broken, prefs, shots;
  for (const char* name : Platform::TtfLibrary::kNames) std::ofstream(broken.Path() / name) << "not a library";
  GameProcess::Launch launch;
  const char* path = std::getenv("LD_LIBRARY_PATH");
  launch.setVariables = {"LD_LIBRARY_PATH=" + broken.Path().string() + (path ? std::string(":") + path : "")};
  const std::filesystem::path shot = shots.Path() / "menu.png";
  const GameProcess::Outcome run = GameProcess::Run(
      {"--frames", "40", "--prefs", prefs.Path().string(), "--screenshot", shot.string()}, 30s, launch);
  EXPECT_FALSE(run.timedOut) << run.log;
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "no font renderer, texts are not shown"), 1u) << run.log;
  EXPECT_TRUE(std::filesystem::exists(shot)) << run.log;
}

}  // namespace
