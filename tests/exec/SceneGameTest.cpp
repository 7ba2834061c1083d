// `--scene Game` opens the story's chapter the player last played (the tutorial on a first start),
// not a built-in record that only shares an id with a story chapter.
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

TEST(SceneGame, OpensTheLastPlayedChapterElseTheTutorial) {
  struct Case {
    int lastPlayed;  // 0: none stored
    int opened;
  };
  for (const Case& c : {Case{104, 104}, Case{0, 0}}) {
    SCOPED_TRACE(c.lastPlayed);
    TempFolder folder;
    {
      Platform::PreferenceStore store(folder.Path());
      store.SetString("pref.help_at_startup", "False");
      if (c.lastPlayed != 0) store.SetInt("save.last_played", c.lastPlayed);
      store.Save();
    }
    const GameProcess::Outcome run =
        GameProcess::Run({"--scene", "Game", "--prefs", folder.Path().string(), "--frames", "5"}, 60s);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The game screen stores the chapter it opens as the last played one.
    EXPECT_EQ(Platform::PreferenceStore(folder.Path()).GetInt("save.last_played"), c.opened) << run.log;
    EXPECT_EQ(run.log.find("rror"), std::string::npos) << run.log;
  }
}

}  // namespace
