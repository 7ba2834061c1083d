/*
 * Checks how a card becomes its twelve views, one for each tile value from 0 to 2048, and how many
 * of them a best tile unlocks. The first two tests hand CardDataLoader::Load a card and a best
 * tile directly; the last goes through LoadAll, which works from the current stores that
 * AppTestEnvironment sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestEnvironment.h"
#include "app/CardDataLoader.h"

namespace {

CardData Card(int id, std::string path) {
  CardData card;
  card.id = id;
  card.path = std::move(path);
  return card;
}

TEST(CardViews, TwelveViewsInTileOrderWithTheirSprites) {
  const std::vector<CardView> views = CardDataLoader::Load(Card(7, "Cards/c40"), 0);
  ASSERT_EQ(views.size(), 12u);
  const int objectives[] = {0, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
  for (size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(views[i].objective, objectives[i]);
    EXPECT_EQ(views[i].id, 7);
    EXPECT_EQ(views[i].path, "Cards/c40");
    EXPECT_EQ(views[i].basePath, "Cards/c40/0000");
    // With a best tile of 0 even the view for 0 stays locked.
    EXPECT_TRUE(views[i].locked);
  }
  EXPECT_EQ(views[4].tilePath, "Cards/c40/0016");
  EXPECT_EQ(views[0].tilePath, "Cards/c40/0000");
  EXPECT_EQ(views[11].tilePath, "Cards/c40/2048");
}

TEST(CardViews, BestTileUnlocksEveryValueUpToIt) {
  // A positive maxTile unlocks the objectives not above it: 1 admits just the 0, and 100 admits 0,
  // 2, 4, 8, 16, 32 and 64, hence 7.
  const struct {
    int maxTile;
    size_t unlocked;  // always the first ones
  } cases[] = {
      {-4, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {100, 7}, {1024, 11}, {2048, 12}, {4096, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxTile);
    const std::vector<CardView> views = CardDataLoader::Load(Card(1, "p"), c.maxTile);
    for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i].locked, i >= c.unlocked) << "view " << i;
  }
}

TEST(CardViews, LoadAllUsesEachChaptersSavedBestTileAndADamagedOneOpensNothing) {
  AppTestEnvironment env;  // cards of chapters 0, 101 and 102
  env.Prefs().SetInt("save.level_0", 64);
  env.Prefs().SetInt("save.level_101", 100);  // no tile: counts as nothing reached, as in the coins
  env.Prefs().SetInt("save.level_102", 2048);
  const std::vector<CardView> all = CardDataLoader::LoadAll();
  ASSERT_EQ(all.size(), 36u);
  auto unlockedIn = [&](size_t card) {
    int n = 0;
    // Views lie card after card, so card 1 takes indices 12 to 23.
    for (size_t i = card * 12; i < card * 12 + 12; ++i) n += all[i].locked ? 0 : 1;
    return n;
  };
  EXPECT_EQ(unlockedIn(0), 7);
  // Load given the same 100 directly would unlock 7.
  EXPECT_EQ(unlockedIn(1), 0);
  EXPECT_EQ(unlockedIn(2), 12);
  EXPECT_EQ(all[12].id, 101);
  EXPECT_EQ(all[12].objective, 0);
  EXPECT_EQ(all[35].tilePath, "Cards/c41/2048");
}

}  // namespace
