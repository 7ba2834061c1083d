// The shipped story as a progression: played in order, every chapter is opened by the coins that
// winning the chapters before it brings (never by luck), each one asks for coins from the chapter
// just before it, and the story ends on its one endless chapter. Every chapter has its own folder,
// colour, name and card set.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "app/CardDataLoader.h"
#include "app/LevelData.h"
#include "app/LevelDataLoader.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"
#include "support/ScopedGlobals.h"

using Platform::ResourceStore;

namespace {

class StoryProgression : public ::testing::Test {
 protected:
  StoryProgression() : store(ResourceStore::DefaultRoot()) {
    globals.Set(&ResourceStore::SetCurrent, &store);
    const StoryData story = LevelDataLoader().Load();
    for (const ActData& act : story.acts) {
      if (act.id != 0) ++storyActs;
      for (const auto& chapter : act.chapters) chapters.push_back({*chapter, act.id});
    }
  }

  struct Placed {
    ChapterData chapter;
    int act = 0;
  };

  // The coins a best tile brings: 1 for a 2, 11 for a 2048.
  static int Coins(int tile) { return std::countr_zero(static_cast<unsigned>(tile)); }

  ResourceStore store;
  TestSupport::ScopedGlobals globals;
  std::vector<Placed> chapters;
  int storyActs = 0;
};

TEST_F(StoryProgression, HasThreeActsAfterTheTutorialAndEndsOnItsOnlyEndlessChapter) {
  EXPECT_GE(storyActs, 3);
  ASSERT_GE(chapters.size(), 14u);
  EXPECT_TRUE(chapters.back().chapter.unlimited) << "the endless chapter comes last";
  for (std::size_t i = 0; i + 1 < chapters.size(); ++i)
    EXPECT_FALSE(chapters[i].chapter.unlimited) << "chapter " << chapters[i].chapter.id << " is endless";
}

TEST_F(StoryProgression, EveryChapterIsOpenedByWinningTheChaptersBeforeIt) {
  int coinsBefore = 0;      // winning every chapter so far
  int coinsBeforeLast = 0;  // the same without the chapter just before
  int lastObjective = 0, lastRequire = -1;
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const ChapterData& c = chapters[i].chapter;
    SCOPED_TRACE("chapter " + std::to_string(c.id));
    EXPECT_LE(c.require, coinsBefore) << "more coins than the chapters before it can bring";
    // The tutorial and the first chapter of the story are open from the start.
    if (i >= 2) {
      EXPECT_GT(c.require, coinsBeforeLast) << "opens without playing the chapter just before it";
      EXPECT_GT(c.require, lastRequire);
      EXPECT_GE(c.objective, lastObjective);
    } else {
      EXPECT_EQ(c.require, 0);
    }
    lastObjective = c.objective;
    lastRequire = c.require;
    coinsBeforeLast = coinsBefore;
    coinsBefore += Coins(c.objective);
  }
}

TEST_F(StoryProgression, EveryChapterHasItsOwnFolderColourNameAndCards) {
  const auto english = Platform::RecordMapper::LoadTree("i18n/locale-en");
  std::set<int> withCards;
  for (const CardData& card : CardDataLoader().Load().cards) withCards.insert(card.id);
  std::set<std::string> paths, colours;
  for (const Placed& placed : chapters) {
    const ChapterData& c = placed.chapter;
    SCOPED_TRACE("chapter " + std::to_string(c.id));
    EXPECT_TRUE(paths.insert(c.path).second) << c.path << " shared";
    const auto data = Platform::RecordMapper::LoadResource<LevelData>(c.path + "/data");
    EXPECT_TRUE(colours.insert(data.color).second) << data.color << " shared";
    EXPECT_TRUE(english.contains("CHAPTER_" + std::to_string(c.id)));
    EXPECT_TRUE(english.contains("ACT_" + std::to_string(placed.act)));
    EXPECT_EQ(withCards.contains(c.id), placed.act != 0) << "card sets belong to the chapters of the story";
  }
}

}  // namespace
