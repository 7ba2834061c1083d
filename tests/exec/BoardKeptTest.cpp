// The real executable keeps the board in progress: a game played with keys, quit and started again
// opens on the same board, with its undo, whatever the seed of the new run.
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

// The saved boards of chapter 101, oldest first: the last field of "save.board_101".
std::vector<std::string> SavedBoards(const std::filesystem::path& prefs) {
  const std::string text = Platform::PreferenceStore(prefs).GetString("save.board_101");
  std::vector<std::string> boards;
  std::size_t at = text.rfind(';');
  if (at == std::string::npos) return boards;
  for (std::size_t start = at + 1;;) {
    const std::size_t end = text.find(',', start);
    boards.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return boards;
    start = end + 1;
  }
}

TEST(BoardKept, AGameQuitAndStartedAgainGoesOnFromItsBoardAndUndoReachesBeforeTheQuit) {
  TempFolder folder;
  const auto prefs = folder.Path() / "prefs";
  {
    Platform::PreferenceStore store(prefs);
    store.SetInt("save.last_played", 101);
    store.SetString("pref.help_at_startup", "False");
    store.Save();
  }
  auto run = [&](const char* seed, const std::string& input) {
    folder.Write("input", input);
    const GameProcess::Outcome outcome = GameProcess::Run(
        {"--scene", "Game", "--seed", seed, "--prefs", prefs.string(), "--input", (folder.Path() / "input").string()},
        60s);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
  };

  run("7", "10 key Left\n15 key Up\n20 key Right\n25 key Down\n30 key Left\n35 key Up\n45 key Escape\n");
  const std::vector<std::string> played = SavedBoards(prefs);
  ASSERT_GE(played.size(), 4u) << "the start and at least three turns";

  // Another seed, nothing played: the same game, not a new one.
  run("99", "10 key Escape\n");
  EXPECT_EQ(SavedBoards(prefs), played);

  // An undo in the new run takes back the last turn of the first.
  run("99", "10 tap-on UndoButton\n20 key Escape\n");
  const std::vector<std::string> undone = SavedBoards(prefs);
  ASSERT_EQ(undone.size(), played.size() - 1);
  EXPECT_EQ(undone.back(), played[played.size() - 2]);
}

}  // namespace
