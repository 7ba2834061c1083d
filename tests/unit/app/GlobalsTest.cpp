/*
 * Checks the process-wide values the app starts with, the order of the table from tile values to
 * sprite names, and that the current chapter can share a record with a loaded story instead of
 * copying it.
 */
#include "app/Globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestEnvironment.h"
#include "app/LevelDataLoader.h"

namespace {

// Reads the globals without an environment, so it holds only while earlier tests in the process
// have put LEVEL and THEME back.
TEST(Globals, BuiltInChapterBeforeAnyScreenSetsOne) {
  ASSERT_TRUE(Globals::LEVEL);
  EXPECT_EQ(Globals::LEVEL->id, 101);
  EXPECT_EQ(Globals::LEVEL->require, 0);
  EXPECT_EQ(Globals::LEVEL->objective, 2048);
  EXPECT_FALSE(Globals::LEVEL->unlimited);
  EXPECT_EQ(Globals::LEVEL->path, "Levels/f40");
  EXPECT_EQ(Globals::THEME, "TesselleTheme");
}

TEST(Globals, ValuesToSpritesWalksInOrder) {
  std::vector<int> keys;
  std::vector<std::string> names;
  for (const auto& [value, name] : Globals::VALUES_TO_SPRITES) {
    keys.push_back(value);
    names.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<int>{0, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048}));
  EXPECT_EQ(names, (std::vector<std::string>{"0000", "0002", "0004", "0008", "0016", "0032", "0064", "0128", "0256",
                                             "0512", "1024", "2048"}));
  EXPECT_EQ(Globals::VALUES_TO_SPRITES.At(128), "0128");
}

TEST(Globals, LevelCanHoldTheStorysOwnRecord) {
  AppTestEnvironment env;
  StoryData story = LevelDataLoader().Load();
  // env restores LEVEL at the end; until then LEVEL keeps the record alive, even after story is
  // gone.
  Globals::LEVEL = story.acts[1].chapters[1];
  EXPECT_EQ(Globals::LEVEL.get(), story.acts[1].chapters[1].get());
  StoryData sameStory = story;  // copies of the story share the chapter records too
  EXPECT_EQ(Globals::LEVEL.get(), sameStory.acts[1].chapters[1].get());
}

}  // namespace
