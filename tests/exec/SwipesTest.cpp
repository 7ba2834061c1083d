// The real executable plays a finger's swipes through SDL's touch events: diagonal swipes over the
// board (standing on its corner) are moves, and the best tile they make is saved for the next
// start; swipes straight towards the board's corners are none.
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

TEST(Swipes, DiagonalSwipesOverTheBoardAreMovesAndSwipesTowardsACornerAreNone) {
  struct Case {
    const char* name;
    const char* there;  // from and to, in fractions of the 540 x 960 window from its top left
    const char* back;
    bool moves;
  };
  for (const Case& c : {Case{"up and left, then down and right", "0.5 0.6 0.38 0.5", "0.5 0.6 0.62 0.7", true},
                        Case{"towards the right corner, then the left", "0.3 0.6 0.7 0.6", "0.7 0.6 0.3 0.6", false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto prefs = folder.Path() / "prefs";
    {
      // Chapter 101, last played, with a best tile of 2 and no help pages: the first 4 is a new best.
      Platform::PreferenceStore store(prefs);
      store.SetInt("save.last_played", 101);
      store.SetInt("save.level_101", 2);
      store.SetString("pref.help_at_startup", "False");
      store.Save();
    }
    const std::string there = std::string(" swipe ") + c.there + "\n", back = std::string(" swipe ") + c.back + "\n";
    folder.Write("input", "10" + there + "20" + back + "30" + there + "40" + back + "50 key Escape\n");
    const GameProcess::Outcome run = GameProcess::Run(
        {"--scene", "Game", "--seed", "7", "--prefs", prefs.string(), "--input", (folder.Path() / "input").string()},
        60s);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const int best = Platform::PreferenceStore(prefs).GetInt("save.level_101");
    if (c.moves) {
      EXPECT_GE(best, 4) << "the two tiles of the start have met";
    } else {
      EXPECT_EQ(best, 2) << "no move was played";
    }
  }
}

}  // namespace
