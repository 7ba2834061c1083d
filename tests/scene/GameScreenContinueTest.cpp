// The game in progress on the real "Game" scene: kept after every turn, continued when the chapter
// opens again (undo included), and started afresh once it is given up, won or lost.
#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "app/Progress.h"

using Platform::Key;

namespace {

class GameScreenContinue : public ::testing::Test, public GameScreenFixture {
 protected:
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  // Plays these keys as the player would, one frame each, then lets the board settle.
  void Play(std::initializer_list<Key> keys) {
    for (Key key : keys) Push(key);
    driver.StepSeconds(0.5f);
  }
  // The run ends and the game starts again on the same preferences.
  void Restart(int chapter) {
    prefs.Save();
    Main::ResetForTests();
    Open(StoryChapter(chapter));
  }
  std::string StoredBoard(int chapter) { return prefs.GetString(Progress::BoardKey(chapter)); }
  static int TileCount(const Rows& rows) {
    int count = 0;
    for (const auto& row : rows)
      for (int v : row) count += v > 0 ? 1 : 0;
    return count;
  }
};

TEST_F(GameScreenContinue, TheChapterOpensOnTheBoardItLeftAndUndoGoesOnWorking) {
  Open(StoryChapter(102));
  Play({Key::Left, Key::Up, Key::Right, Key::Down, Key::Left, Key::Up});
  const Rows before = Values();
  Push(Key::Right);
  const Rows played = Values();
  ASSERT_NE(played, before) << "the seed must allow Right here";
  ASSERT_FALSE(StoredBoard(102).empty());

  Restart(102);
  EXPECT_EQ(Values(), played);
  EXPECT_TRUE(Interactable("UndoButton style=button_fab_primary"));
  driver.Click("UndoButton style=button_fab_primary");
  driver.StepFrame();
  EXPECT_EQ(Values(), before);
  // The undo itself is kept too.
  Restart(102);
  EXPECT_EQ(Values(), before);
}

TEST_F(GameScreenContinue, AGameGivenUpInTheQuitDialogStartsAfresh) {
  Open(StoryChapter(102));
  Play({Key::Left, Key::Up, Key::Right, Key::Down, Key::Left, Key::Up});
  ASSERT_GT(TileCount(Values()), 2);
  driver.Click("QuitButton style=button_fab_primary");
  driver.StepFrame();
  ClickIn(*Screen().Objects().QuitDialog.Get(), "ConfirmButton");
  driver.StepFrame();
  ASSERT_EQ(runtime.ActiveScene().Name(), "Menu");
  EXPECT_TRUE(StoredBoard(102).empty());

  Open(StoryChapter(102));
  EXPECT_EQ(TileCount(Values()), 2) << "a new game";
  EXPECT_FALSE(Screen().Turn().Game().CanUndo);
}

TEST_F(GameScreenContinue, AWonOrLostGameStartsAfreshAndADamagedOneGivesANewGameWithOneLine) {
  Open(StoryChapter(102));  // objective 256
  SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  EXPECT_TRUE(StoredBoard(102).empty()) << "won";

  Open(StoryChapter(103));
  SetBoard({{{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}}});
  Push(Key::Left);
  ASSERT_TRUE(Screen().Turn().Game().AvailableMoves.empty());
  EXPECT_TRUE(StoredBoard(103).empty()) << "lost";

  prefs.SetString(Progress::BoardKey(104), "1;4x4;0000000000000007;0;0;1000000000000003");
  Open(StoryChapter(104));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("chapter 104"), std::string::npos) << errors[0];
  errors.clear();
  EXPECT_EQ(TileCount(Values()), 2);
  EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
}

}  // namespace
