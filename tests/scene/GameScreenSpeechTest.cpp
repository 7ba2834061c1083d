// What the game screen says to a screen reader: after every move, for a dialog, for the control
// the keyboard goes to, and the board as text, in the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScreenFixture.h"

using Platform::Key;
using Platform::Speech;

namespace {

// Plays moves and opens dialogs on the game screen, then compares the last text handed to the
// device for speech with the exact sentence a player should hear. Two channels are read: Said
// gives the latest live announcement, and Board gives the text that describes the whole board.
// Each live announcement replaces the one before it, so a test has to read it before its next
// action. Where the new tile lands is not fixed, so expected sentences are completed from the
// board after the move.
class GameScreenSpeech : public ::testing::Test, public GameScreenFixture {
 protected:
  // Runs after each test here, so none may leave an error behind. The streamed message is
  // evaluated only on failure, when `errors` has a first element.
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }
  std::string Said() { return runtime.GetDevice().LastSpoken(Speech::Live); }
  std::string Board() { return runtime.GetDevice().LastSpoken(Speech::Board); }
  // Where the engine put the new tile: the one cell of `after` that is neither 0 nor in `kept`.
  std::string NewTile(const Rows& kept) {
    // With a 2 that appeared in the second row and last column, the sentence is "New 2 in row 2,
    // column 4.": indices count from 0, speech from 1.
    const Rows after = Values();
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (after[y][x] != 0 && kept[y][x] == 0)
          return "New " + std::to_string(after[y][x]) + " in row " + std::to_string(y + 1) + ", column " +
                 std::to_string(x + 1) + ".";
    return "no new tile";
  }
};

TEST_F(GameScreenSpeech, EachMoveSaysItsDirectionMergesNewTileAndHighestTile) {
  struct Case {
    const char* name;
    Rows board;
    Key key;
    Rows kept;  // the board after the move, before the new tile
    const char* said;
  };
  // In the second case the rows give 4, 4 and 8. The larger merge is said first, and the two equal
  // ones are joined into "2 pairs". Left does not merge downwards, so the two 4s stay apart.
  const Case cases[] = {
      {"one merge",
       {{{0, 8, 0, 8}, {0, 0, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 0}}},
       Key::Left,
       {{{16, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}}},
       "Moved left. Two 8s merged into 16."},
      {"two merges of one value and one of another, largest first",
       {{{2, 2, 0, 0}, {2, 2, 0, 0}, {4, 4, 0, 0}, {0, 0, 0, 0}}},
       Key::Left,
       {{{4, 0, 0, 0}, {4, 0, 0, 0}, {8, 0, 0, 0}, {0, 0, 0, 0}}},
       "Moved left. Two 4s merged into 8. 2 pairs of 2s merged into 4s."},
      {"no merge",
       {{{0, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
       Key::Up,
       {{{0, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
       "Moved up."},
  };
  Open(StoryChapter(102));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoard(c.board);
    Push(c.key);
    const Rows after = Values();
    // Taken after the move, so the new tile counts too.
    int highest = 0;
    for (const auto& row : after)
      for (int v : row) highest = std::max(highest, v);
    EXPECT_EQ(Said(), std::string(c.said) + " " + NewTile(c.kept) + " Highest tile " + std::to_string(highest) + ".");
  }
}

TEST_F(GameScreenSpeech, ABlockedMoveAnUndoAndTheBoardAreSaidToo) {
  Open(StoryChapter(102));
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 0, 0}}});
  // Both tiles already stand at the right edge and are alone in their rows, so the move is refused
  // and said to be.
  Push(Key::Right);
  EXPECT_EQ(Said(), "No tile can move that way.");
  Push(Key::Left);
  const Rows after = Values();
  // Builds the text cell by cell, for example "Row 1: 2, empty, empty, empty.", with a space
  // between rows.
  std::string rows;
  for (int y = 0; y < 4; ++y) {
    rows += (y ? " Row " : "Row ") + std::to_string(y + 1) + ":";
    for (int x = 0; x < 4; ++x)
      rows += (x ? ", " : " ") + (after[y][x] ? std::to_string(after[y][x]) : std::string("empty"));
    rows += ".";
  }
  EXPECT_EQ(Board(), rows);
  driver.StepFrames(2);
  driver.Click("UndoButton style=button_fab_primary");
  // Nothing merged, so the highest tile was 4 before the move and is 4 again.
  EXPECT_EQ(Said(), "Move taken back. Highest tile 4.");
}

TEST_F(GameScreenSpeech, ADialogSaysItsTextsAndTheKeyboardSaysEachButtonItGoesTo) {
  Open(StoryChapter(102));
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 0, 0}}});
  Push(Key::Left);  // Undo can be pressed
  driver.StepFrames(2);
  driver.Click("QuitButton style=button_fab_primary");
  EXPECT_EQ(Said(), "Leave chapter? Your best tile is kept, but this board will be lost.") << Said();
  driver.StepFrame();
  Push(Key::Tab);
  const std::string name = Said();
  // Which button gets the focus first is left open, as long as it is one of the dialog's.
  EXPECT_TRUE(name == "Leave" || name == "Keep playing" || name == "Close") << name;
  ClickIn(Find("QuitDialog"), "CloseButton");
  // The limit of 8 presses ends the loop if Undo is never reached; the check below then fails with
  // the last text heard.
  for (int i = 0; i < 8 && Said() != "Undo"; ++i) Push(Key::Tab);
  EXPECT_EQ(Said(), "Undo") << "an icon button is said by what it does";
}

TEST_F(GameScreenSpeech, AChoiceSaysWhetherItIsSelectedAndSaysSoAgainOnceEnterPicksIt) {
  Open(StoryChapter(102));
  driver.Click("SettingsButton style=button_fab_primary");
  ClickIn(Find("SettingsDialog"), "LanguageButton");
  driver.StepFrame();
  std::vector<std::string> heard;
  for (int i = 0; i < 20; ++i) {
    Push(Key::Tab);
    heard.push_back(Said());
  }
  EXPECT_NE(std::find(heard.begin(), heard.end(), "English, selected"), heard.end());
  const auto other =
      std::find_if(heard.begin(), heard.end(), [](const std::string& s) { return s.starts_with("Fran"); });
  // Guards the dereference below. The full comparison then shows that an unselected choice has no
  // addition after its name.
  ASSERT_NE(other, heard.end());
  EXPECT_EQ(*other, "Français");
  // Goes round again until the focus is on the choice, because Enter acts on the focused control.
  for (int i = 0; i < 20 && Said() != "Français"; ++i) Push(Key::Tab);
  Push(Key::Enter);
  EXPECT_TRUE(Said().starts_with("Français, ")) << Said();
}

TEST_F(GameScreenSpeech, WhatIsSaidIsInThePlayersLanguage) {
  // The language is stored and Main reset before Open, so the screen starts in French.
  prefs.SetString("app.settings_lang", "fr");
  Main::ResetForTests();
  Open(StoryChapter(102));
  SetBoard({{{0, 8, 0, 8}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  // The check stops before the new tile's value and place, which vary.
  EXPECT_TRUE(Said().starts_with("Glissement vers la gauche. Deux 8 fusionnent en 16. Nouvelle tuile ")) << Said();
  // French puts a narrow no-break space, U+202F, before the colon.
  EXPECT_TRUE(Said().ends_with("Plus grande tuile\u202f: 16.")) << Said();
  EXPECT_TRUE(Board().starts_with("Ligne 1\u202f: 16, ")) << Board();
  EXPECT_NE(Board().find("vide"), std::string::npos) << Board();
}

}  // namespace
