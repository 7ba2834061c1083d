// Nothing the player does with keys, mouse or fingers moves the board while a dialog or the
// full-screen ad stands over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameScreenFixture.h"
#include "platform/core/LayoutRect.h"

using Platform::Key;
using Platform::Vec2;

namespace {

class GameScreenCoveredBoard : public ::testing::Test, public GameScreenFixture {
 protected:
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  Vec2 BoardCentre() {
    const Platform::Rect board = Find("UIBoard").Rect()->ScreenRect();
    return {board.x + board.width / 2, board.y + board.height / 2};
  }
};

// After Left the board is full and nothing can merge: the loss dialog opens.
const GameScreenFixture::Rows kLastMove = {{{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}}};
// The three ways a direction comes in, each along the way given (Left: up and to the left).
struct Path {
  const char* name;
  std::function<void(Platform::HeadlessDriver&, Vec2 from, Vec2 way)> play;
};
const Path kPaths[] = {
    {"arrow keys",
     [](Platform::HeadlessDriver& d, Vec2, Vec2) {
       for (Key key : {Key::Up, Key::Left, Key::Down, Key::Right}) {
         d.ReleaseKey(key);
         d.StepFrame();
       }
     }},
    {"mouse drag",
     [](Platform::HeadlessDriver& d, Vec2 from, Vec2 way) {
       d.PressPointer(from);
       d.StepFrame();
       d.MovePointer(from + way);
       d.ReleasePointer(from + way);
       d.StepFrames(3);
     }},
    {"finger swipe",
     [](Platform::HeadlessDriver& d, Vec2 from, Vec2 way) {
       d.Swipe(from, from + way, 4);
       d.StepFrames(2);
     }},
};
// Every direction moves the 8.
const GameScreenFixture::Rows kEightInTheMiddle = {{{0, 0, 0, 0}, {0, 8, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};

TEST_F(GameScreenCoveredBoard, NoKeyMouseOrFingerMovesTheBoardUnderAnyDialogOrTheAd) {
  using Fixture = GameScreenCoveredBoard;
  struct Cover {
    const char* name;  // the object that shows over the board
    std::function<void(Fixture&)> open;
  };
  const Cover covers[] = {
      {"WinDialog1",
       [](Fixture& f) {
         f.SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});  // objective 256
         f.Push(Key::Left);
         f.driver.StepSeconds(1.6f);
       }},
      {"LooseDialog",
       [](Fixture& f) {
         f.SetBoard(kLastMove);
         f.Push(Key::Left);
       }},
      {"QuitDialog", [](Fixture& f) { f.driver.Click("QuitButton style=button_fab_primary"); }},
      {"CardDialog", [](Fixture& f) { f.driver.Click("CardsButton style=button_fab_primary"); }},
      {"SettingsDialog", [](Fixture& f) { f.driver.Click("SettingsButton style=button_fab_primary"); }},
      {"HelpDialog1", [](Fixture& f) { f.driver.Click("GameHelpButton style=button_fab_primary"); }},
      {"LanguageDialog",
       [](Fixture& f) {
         f.driver.Click("SettingsButton style=button_fab_primary");
         f.ClickIn(f.Find("SettingsDialog"), "LanguageButton");
       }},
      {"ThemeDialog",
       [](Fixture& f) {
         f.driver.Click("SettingsButton style=button_fab_primary");
         f.ClickIn(f.Find("SettingsDialog"), "ThemeButton");
       }},
      {"AdInterstitial",
       [](Fixture& f) {
         f.driver.StepSeconds(0.2f);  // the ad loads
         f.SetBoard(kEightInTheMiddle);
         f.Push(Key::Left);
         f.driver.StepFrame();
         f.driver.Click("UndoButton style=button_fab_primary");
       }},
  };
  for (const Cover& cover : covers) {
    for (const Path& path : kPaths) {
      SCOPED_TRACE(std::string(cover.name) + ", " + path.name);
      Open(StoryChapter(102));
      cover.open(*this);
      ASSERT_TRUE(Shown(cover.name));
      SetBoard(kEightInTheMiddle);
      path.play(driver, BoardCentre(), {-60, 60});
      ASSERT_TRUE(Shown(cover.name)) << "the input closed what covered the board";
      EXPECT_EQ(Values(), kEightInTheMiddle);
      EXPECT_FALSE(Screen().Turn().Game().CanUndo);
    }
  }
}

// The same inputs play once the cover is gone, so the test above is not passing for want of input.
TEST_F(GameScreenCoveredBoard, TheSameInputsPlayOnceTheQuitDialogIsClosed) {
  Open(StoryChapter(102));
  driver.Click("QuitButton style=button_fab_primary");
  ClickIn(Find("QuitDialog"), "CloseButton");
  ASSERT_FALSE(Shown("QuitDialog"));
  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    SetBoard(kEightInTheMiddle);
    path.play(driver, BoardCentre(), {-60, 60});
    EXPECT_NE(Values(), kEightInTheMiddle);
    EXPECT_TRUE(Screen().Turn().Game().CanUndo);
  }
}

}  // namespace
