/*
 * Tests the root object that Main::Instance() builds on first use: its construction, and the
 * coins, cards and chapter order it works out from the story and the saved best tiles. Each test
 * starts from the fixture's story with fresh preferences, takes the root, changes saves through
 * SaveBest or Prefs() and asks again. TearDown resets Main, so no root passes from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppTestEnvironment.h"
#include "app/Main.h"
#include "platform/core/Errors.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Runtime.h"
#include "support/ScopedGlobals.h"

namespace {

// A fixture story: the tutorial act (id 0) with chapter 0 (objective 16), then act 1 with chapters
// 101 to 105; cards for chapters 101 and 102.
class MainTest : public ::testing::Test {
 protected:
  // Both members exist before a test body runs, so the first Instance() call finds a runtime and
  // current stores.
  Platform::Runtime runtime;
  AppTestEnvironment env{"root"};

  // Runs before the members are destroyed, so Main is reset while the runtime and the stores still
  // exist.
  void TearDown() override { Main::ResetForTests(); }

  // May be called after the root is built: the counts follow the saves as they are at each call.
  void SaveBest(int chapter, int tile) { env.Prefs().SetInt("save.level_" + std::to_string(chapter), tile); }
};

}  // namespace

TEST_F(MainTest, InstanceIsBuiltOnceWithEverythingItOwns) {
  Main& root = Main::Instance();
  EXPECT_EQ(&Main::Instance(), &root);
  EXPECT_EQ(runtime.GetDevice().TargetFrameRate(), 30);
  EXPECT_EQ(runtime.GetDevice().VSync(), 1);
  EXPECT_EQ(root.Ads->FindAdID("BannerView Bottom"), "placeholder-banner");
  EXPECT_EQ(env.Prefs().GetString("app.settings_sound"), "True") << "preference defaults filled";
  ASSERT_NE(root.Core, nullptr);
  EXPECT_NE(root.Theme, nullptr);
  EXPECT_NE(root.Lang, nullptr);
  EXPECT_EQ(root.GetAllChapters().size(), 6u);
}

TEST_F(MainTest, FailedConstructionLeavesNoRootAndTheNextInstanceTriesAgain) {
  Platform::ResourceStore withoutStory(std::filesystem::path(TESSELLE_FIXTURES) / "app" / "root-no-story");
  Platform::ResourceStore complete(std::filesystem::path(TESSELLE_FIXTURES) / "app" / "root");
  // Declared after the two stores, so the environment's store is current again before they are
  // destroyed.
  TestSupport::ScopedGlobals globals;
  globals.Set(&Platform::ResourceStore::SetCurrent, &withoutStory);
  EXPECT_THROW(Main::Instance(), Platform::ResourceError);

  // Set directly, since globals already holds the store to put back.
  Platform::ResourceStore::SetCurrent(&complete);
  EXPECT_EQ(Main::Instance().GetAllChapters().size(), 6u);
}

TEST_F(MainTest, CoinsAreTileIndicesOfSavedBestTilesAndDamagedSavesCountNothing) {
  Main& root = Main::Instance();
  // A tile's index is its place in 0, 2, 4, 8 and so on: 2 gives 1 and 8 gives 3, together 4.
  EXPECT_EQ(root.CountCoins(), 4) << "first start: 2 in chapter 0 and 8 in chapter 101";

  SaveBest(102, 64);    // 6
  SaveBest(103, 3);     // not a tile
  SaveBest(104, -8);    // damaged
  SaveBest(105, 4096);  // beyond the table
  SaveBest(999, 2048);  // not in the story
  EXPECT_EQ(root.CountCoins(), 10);
  SaveBest(105, 2048);
  // 2048 is index 11, which replaces the nothing that 4096 gave: 10 + 11 = 21.
  EXPECT_EQ(root.CountCoins(), 21);
}

TEST_F(MainTest, TheChaptersOpenedBetweenTwoCoinCountsAreThoseWhoseRequirementWasCrossed) {
  Main& root = Main::Instance();
  struct Case {
    int before, after;
    std::vector<int> opened;
  };
  // A requirement is crossed when it is above the first count and not above the second. Chapter
  // 102 needs 10, so 9 to 10 reports it but 10 to 16 does not; 103 needs 17.
  for (const Case& c : {Case{9, 10, {102}}, Case{4, 30, {102, 103, 104}}, Case{10, 16, {}}, Case{16, 17, {103}},
                        Case{0, 0, {}}, Case{34, 40, {}}, Case{10, 10, {}}}) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
    std::vector<int> ids;
    for (const auto& chapter : root.Progress->ChaptersOpenedBetween(c.before, c.after)) ids.push_back(chapter->id);
    EXPECT_EQ(ids, c.opened);
  }
}

TEST_F(MainTest, NextLevelFollowsTheStoryAndWrapsToTheSecondAct) {
  Main& root = Main::Instance();
  struct Case {
    int from;
    int expected;
  };
  // The last chapter, 105, leads back to 101 and not to the tutorial; so does 77, an id the story
  // lacks.
  for (const Case& c : {Case{0, 101}, Case{101, 102}, Case{104, 105}, Case{105, 101}, Case{77, 101}}) {
    ChapterData actual;
    // Nothing but the id is filled in, so the lookup has to go by id and not by the record's
    // address.
    actual.id = c.from;
    EXPECT_EQ(root.NextLevel(actual)->id, c.expected) << "after " << c.from;
  }
  // The story's own record, not a copy: Globals::LEVEL may point at it.
  EXPECT_EQ(root.NextLevel(*root.TutorialLevel()), root.Levels.acts[1].chapters[0]);
  EXPECT_EQ(root.FirstLevel()->id, 101);
  EXPECT_EQ(root.TutorialLevel()->id, 0);
}

TEST_F(MainTest, LastPlayedIsTheStoredChapterElseTheTutorial) {
  Main& root = Main::Instance();
  EXPECT_EQ(root.LastPlayedLevel()->id, 0);
  env.Prefs().SetInt("save.last_played", 103);
  EXPECT_EQ(root.LastPlayedLevel(), root.Levels.acts[1].chapters[2]);
  env.Prefs().SetInt("save.last_played", 999);
  EXPECT_EQ(root.LastPlayedLevel()->id, 0);
}

TEST_F(MainTest, CardsCountUnlockedViewsAndTheTotalLeavesOutTheTutorialAct) {
  Main& root = Main::Instance();
  // Five chapters in act 1 at twelve views each, though the fixture has cards for just two of
  // them.
  EXPECT_EQ(root.CountCardsTotal(), 60);
  EXPECT_EQ(root.CountCards(), 4) << "chapter 101 at 8 unlocks 0, 2, 4 and 8";
  SaveBest(102, 64);
  // 64 unlocks seven views, 0 to 64, on top of the four.
  EXPECT_EQ(root.CountCards(), 11);
  SaveBest(102, 100);  // no tile: nothing reached, as the coins count it
  EXPECT_EQ(root.CountCards(), 4);
}

TEST_F(MainTest, TutorialIsDueWhileCoinsAreBelowItsObjectiveIndex) {
  Main& root = Main::Instance();
  EXPECT_FALSE(root.MustStartTutorial()) << "4 coins, objective 16 is index 4";
  SaveBest(101, 2);
  // With 101 down to 2 the coins are 1 + 1 = 2, below 4.
  EXPECT_TRUE(root.MustStartTutorial());
}

TEST_F(MainTest, StoryWithoutASecondActIsAnErrorNotAnOutOfBoundsRead) {
  Main& root = Main::Instance();
  // Cuts the live root down to the tutorial act; FirstLevel and NextLevel both need the second.
  root.Levels.acts.resize(1);
  EXPECT_THROW(root.FirstLevel(), Platform::ResourceError);
  EXPECT_THROW(root.NextLevel(*root.TutorialLevel()), Platform::ResourceError);
  root.Levels.acts.clear();
  // No chapter is stored as last played, so this falls back to the tutorial, which is gone too.
  EXPECT_THROW(root.LastPlayedLevel(), Platform::ResourceError);
}
