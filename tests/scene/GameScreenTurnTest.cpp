// Turns, saving the best tile, winning, losing, quitting and undoing on the real "Game" scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameScreenFixture.h"
#include "commons/animations/TiltAnimator.h"
#include "commons/inputs/InputDetector.h"
#include "commons/ui/IStyleProvider.h"
#include "dialogs/LooseDialog.h"
#include "dialogs/WinDialog1.h"
#include "platform/ads/AdLocalInterstitial.h"
#include "platform/core/Camera.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/UiOrder.h"
#include "screens/menu/MenuScene.h"

using Platform::Key;
using Platform::SceneObject;

namespace {

// Joins the googletest fixture with the scene fixture, whose Open, Push, SetBoard and Values these
// tests are built on. Most tests follow one path: open a chapter, put a known board in place, push
// a key, then read the engine's board, the stored best tile and the dialogs. The helpers below
// reach dialogs, their texts and the cells' places on the screen.
class GameScreenTurn : public ::testing::Test, public GameScreenFixture {
 protected:
  // Any error logged and not cleared fails the test, so a test that provokes one must check it and
  // then clear the list. The message is evaluated only when the check fails, so front() is not
  // called on an empty list.
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  // Goes through the three dialogs the screen holds references to and compares names. Another name
  // throws, HelpDialog1 included, which is why the help dialog's test searches the screen's
  // children instead. Each of the three references must be set, since all are dereferenced.
  SceneObject& Dialog(const char* name) {
    SceneObject* dialog = nullptr;
    GameScene& screen = Screen();
    for (SceneObject* candidate :
         {screen.Objects().WinDialog1.Get(), screen.Objects().LooseDialog.Get(), screen.Objects().QuitDialog.Get()})
      if (candidate->Name() == name) dialog = candidate;
    if (!dialog) throw std::runtime_error(name);
    return *dialog;
  }
  // Asks for the state in the whole hierarchy: a dialog under a hidden parent counts as not shown
  // even when its own flag is on.
  bool DialogShown(const char* name) { return Dialog(name).ActiveInHierarchy(); }
  // What the game's frame does at its end, here at once rather than on a thread of its own, so
  // that the test can read the file right after the frame.
  void SaveAfterEveryFrame() {
    // The result of Save is not looked at. A save that fails leaves the changes unsaved, so this
    // hook tries again at the end of each later frame; the test of failing saves depends on that.
    driver.SetAfterFrame([this](Platform::Runtime&) {
      if (prefs.HasUnsavedChanges()) prefs.Save();
    });
  }
  // The label must exist in the dialog and carry a TextLabel, because the component is used
  // without a null check.
  std::string TextIn(const char* dialog, const char* label) {
    return Commons::SceneObjectExtensions::FindChild(Dialog(dialog), label).GetComponent<Platform::TextLabel>()->Text();
  }
  // Gives an empty string when the image has no sprite, so a missing picture fails as a readable
  // mismatch of paths.
  std::string PictureIn(const char* dialog) {
    const auto& sprite =
        Commons::SceneObjectExtensions::FindChild(Dialog(dialog), "TileImage").GetComponent<Platform::Image>()->sprite;
    return sprite ? sprite->Path() : "";
  }
  // Cells live in the world and are projected through the main camera to pixels. The coins'
  // WorldPosition is compared with this result directly, with no projection of its own.
  Platform::Vec3 ScreenPointOf(const std::string& cell) {
    auto* camera = Find("Main Camera").GetComponent<Platform::Camera>();
    return camera->WorldToScreenPoint(Find(cell).WorldPosition(), runtime.ScreenWidth(), runtime.ScreenHeight());
  }
};

// Neither row nor column can move Right or Down; Left and Up both can.
const GameScreenFixture::Rows kPackedLowerRight = {{{0, 0, 0, 2}, {0, 0, 0, 4}, {0, 0, 0, 8}, {2, 4, 8, 16}}};

TEST_F(GameScreenTurn, AnUnavailableDirectionChangesNothingButShowsItsMarker) {
  Open(StoryChapter(102));
  // The board's highest tile is 16, above this 8. Had the refused push been handled as a turn, the
  // stored best would have risen to 16, so the 8 found afterwards shows that no turn was counted.
  prefs.SetInt("save.level_102", 8);
  SetBoard(kPackedLowerRight);
  const Rows before = Values();

  Push(Key::Right);
  EXPECT_EQ(Values(), before);
  EXPECT_FALSE(Screen().Turn().Game().CanUndo);
  EXPECT_EQ(StoredBest(102), 8);
  EXPECT_TRUE(Shown("Move Right/Wrong"));
  // Down is just as impossible on this board, but it was not pushed: only the marker of the
  // direction tried may show.
  EXPECT_FALSE(Shown("Move Down/Wrong"));
  driver.StepFrame();
  EXPECT_FALSE(Interactable("UndoButton style=button_fab_primary"));
}

TEST_F(GameScreenTurn, ATurnIsPlayedAtOnceAndDrawnOnTheNextFrame) {
  Open(StoryChapter(102));
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  // Values reads the engine's board while SpritePath reads what the cells draw. Right after the
  // push they disagree: the engine has the 2 in column 0, the view still shows it in column 3.
  // Tests that look at sprites or at the undo button's state need one more frame.
  EXPECT_EQ(Values()[0][0], 2) << "the engine has played the turn in the frame of the key";
  EXPECT_EQ(SpritePath("0x0"), "") << "the cells are redrawn one frame later";
  EXPECT_EQ(SpritePath("0x3"), "Levels/f41/0002");
  driver.StepFrame();
  EXPECT_EQ(SpritePath("0x0"), "Levels/f41/0002");
  EXPECT_TRUE(Interactable("UndoButton style=button_fab_primary"));
}

TEST_F(GameScreenTurn, SwipesOverTheBoardPlayTheirQuadrantWithTheMouseOrAFinger) {
  struct Case {
    const char* name;
    bool finger;
    Platform::Vec2 at;  // where the swipe starts, in fractions of the board's square on the screen
    Platform::Vec2 by;
    const char* lands;  // nullptr: nothing played
  };
  // Fractions of y grow upwards from the board's lower edge, so 1.55 lies above the board and
  // -0.25 below it. The 2 starts at row 1, column 1; a swipe to the upper left is Left and lands
  // it on "1x0", one to the upper right is Up and lands it on "0x1".
  const Case cases[] = {
      {"mouse to the upper left", false, {0.5f, 0.6f}, {-60, 60}, "1x0"},
      {"mouse to the lower right", false, {0.5f, 0.6f}, {60, -60}, "1x3"},
      {"mouse starting on the top bar", false, {0.5f, 1.55f}, {-60, -60}, nullptr},
      {"finger to the upper right", true, {0.5f, 0.6f}, {60, 60}, "0x1"},
      {"finger to the lower left", true, {0.5f, 0.6f}, {-60, -60}, "3x1"},
      {"finger starting below the board", true, {0.5f, -0.25f}, {60, 60}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(StoryChapter(102));
    SetBoard({{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    // Measured again for each case, after Open has set up the scene and its layout.
    const Platform::Rect board = Find("UIBoard").Rect()->ScreenRect();
    const Platform::Vec2 from{board.x + c.at.x * board.width, board.y + c.at.y * board.height};
    const Platform::Vec2 to = from + c.by;
    if (c.finger) {
      driver.Swipe(from, to, 3);
    } else {
      // The press gets a frame of its own, so the swipe has a starting point before the pointer
      // moves. Move and release then fall in one frame, as in a very quick flick.
      driver.PressPointer(from);
      driver.StepFrame();
      driver.MovePointer(to);
      driver.ReleasePointer(to);
      driver.StepFrame();
    }
    driver.StepFrames(2);
    if (!c.lands) {
      EXPECT_EQ(Values()[1][1], 2);
      // Finding a 2 in the old cell is not enough by itself, as a spawned tile could fill a cell
      // that was left. CanUndo stays false only if no turn was played.
      EXPECT_FALSE(Screen().Turn().Game().CanUndo);
      continue;
    }
    // Cell names are one digit, an x and one digit: "1x3" gives row 1 from the first character and
    // column 3 from the third.
    const int y = c.lands[0] - '0', x = c.lands[2] - '0';
    EXPECT_EQ(Values()[y][x], 2);
    EXPECT_TRUE(Screen().Turn().Game().CanUndo);
  }
}

// The card strip lies over the board: scrolling it is browsing the cards, not a move.
TEST_F(GameScreenTurn, DraggingTheCardStripPlaysNoMoveUntilTheCollectionIsClosed) {
  // The way is 150 pixels left and 40 up, about 15 degrees above the horizontal. That is well
  // inside the upper left quadrant, so on a free board it plays Left and takes the 2 from column 1
  // to column 0.
  const Platform::Vec2 from{360, 440}, to{210, 480};  // left and a little up, inside the strip and the board
  for (bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    Open(StoryChapter(102));
    SetBoard({{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    auto drag = [&] {
      if (finger) {
        driver.Swipe(from, to, 5);
      } else {
        driver.PressPointer(from);
        driver.StepFrame();
        driver.MovePointer(to);
        driver.ReleasePointer(to);
        driver.StepFrame();
      }
      driver.StepFrames(2);
    };
    driver.Click("CardsButton style=button_fab_primary");
    SceneObject& cards = *Screen().CardDialog();
    ASSERT_TRUE(cards.ActiveInHierarchy());
    const Platform::Rect strip = Commons::SceneObjectExtensions::FindChild(cards, "Scroll View").Rect()->ScreenRect();
    // Without this check a change of layout could move the strip away from the starting point, and
    // the drag below would no longer test scrolling.
    ASSERT_TRUE(strip.x < from.x && from.x < strip.x + strip.width && strip.y < from.y &&
                from.y < strip.y + strip.height);

    drag();
    EXPECT_EQ(Values()[1][1], 2);
    EXPECT_FALSE(Screen().Turn().Game().CanUndo);

    ClickIn(cards, "CloseButton");
    // The same drag now plays a move. This proves that the path is a valid swipe on the board and
    // that it was the open collection that held it back before.
    drag();
    EXPECT_EQ(Values()[1][0], 2) << "with the collection closed the same swipe is a move";
  }
}

TEST_F(GameScreenTurn, AFingerOnAnOpenDialogIsATapAndMovesNoTile) {
  // A tap with a little finger movement on a dialog over the board must not play a move.
  const Platform::Vec2 from{360, 440}, to{210, 480};
  struct Case {
    const char* button;  // opens the dialog
    const char* shown;   // the dialog then showing
  };
  for (const Case& c : {Case{"QuitButton style=button_fab_primary", "QuitDialog"},
                        Case{"GameHelpButton style=button_fab_primary", "HelpDialog1"}}) {
    SCOPED_TRACE(c.shown);
    Open(StoryChapter(102));
    SetBoard({{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    driver.Click(c.button);
    // Searched from the screen's root because the help dialog is not among those that Dialog()
    // knows.
    SceneObject& dialog = Commons::SceneObjectExtensions::FindChild(Screen().Object(), c.shown, true);
    ASSERT_TRUE(dialog.ActiveInHierarchy());

    driver.Swipe(from, to, 5);
    driver.StepFrames(2);
    EXPECT_EQ(Values()[1][1], 2);
    EXPECT_FALSE(Screen().Turn().Game().CanUndo);

    // Hidden directly rather than through a button, so that nothing but the dialog's presence
    // differs between the two swipes.
    dialog.SetActive(false);
    driver.Swipe(from, to, 5);
    driver.StepFrames(2);
    EXPECT_EQ(Values()[1][0], 2) << "with the dialog gone the same swipe is a move";
  }
}

TEST_F(GameScreenTurn, ANewBestTileIsSavedAndCelebratedAboveTwo) {
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored yet
    Rows board;
    Key push;
    int expectStored;
    const char* coinOver;  // nullptr: no coin
  };
  // In the third case both middle rows merge to 64, at 1x0 and 2x0, and the coin goes to 1x0. In
  // the fourth the bottom row makes only a 4, and the 32 equals the stored best, so nothing is
  // new. In the last, pushing right carries the 32 to 0x3; 32 is above the stored 8, so the coin
  // stands there although no tiles merged.
  const Case cases[] = {
      {"first turn stores a 2 without a coin",
       -1,
       {{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
       Key::Left,
       2,
       nullptr},
      {"first turn merging into a 4 gets a coin",
       -1,
       {{{2, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
       Key::Left,
       4,
       "0x0"},
      {"two new 64s: the coin goes to the first in row order",
       32,
       {{{0, 0, 0, 0}, {32, 32, 0, 0}, {32, 32, 0, 0}, {0, 0, 0, 0}}},
       Key::Left,
       64,
       "1x0"},
      {"the highest tile stays at the stored best",
       32,
       {{{32, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 2}}},
       Key::Left,
       32,
       nullptr},
      {"a 32 far from a 16 beats a stored 8",
       8,
       {{{32, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 16}}},
       Key::Right,
       32,
       "0x3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(StoryChapter(102));
    if (c.stored >= 0) prefs.SetInt("save.level_102", c.stored);
    SetBoard(c.board);
    driver.StepSeconds(2);  // no coin of the opening left
    ASSERT_TRUE(Coins().empty());

    Push(c.push);
    // The highest tile is taken from the whole board after the turn, the spawned tile included,
    // because that is what the stored best is compared with.
    int top = 0;
    for (const auto& row : Values())
      for (int v : row) top = std::max(top, v);
    ASSERT_EQ(top, c.expectStored) << "the spawned tile must not be the highest";
    EXPECT_EQ(StoredBest(102), c.expectStored);
    const auto coins = Coins();
    if (!c.coinOver) {
      EXPECT_TRUE(coins.empty());
      continue;
    }
    // Has to stop the case when there is no coin, since the next line reads the first one.
    ASSERT_EQ(coins.size(), 1u);
    const Platform::Vec3 at = coins[0]->WorldPosition();
    const Platform::Vec3 cell = ScreenPointOf(c.coinOver);
    EXPECT_NEAR(at.x, cell.x, 0.5f);
    EXPECT_NEAR(at.y, cell.y, 0.5f);
  }
}

TEST_F(GameScreenTurn, TheBestTileIsWrittenToStorageAndNeverLowered) {
  SaveAfterEveryFrame();
  Open(StoryChapter(102));
  SetBoard({{{32, 32, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepFrame();
  // The undo takes the 64 apart into two 32s again, but the best tile was reached and stays at 64
  // both in memory and in the file.
  driver.Click("UndoButton style=button_fab_primary");
  EXPECT_EQ(StoredBest(102), 64);
  // A new store on the same folder reads what the turn saved, the chapter last played included.
  Platform::PreferenceStore reread(prefsFolder.Path());
  EXPECT_EQ(reread.GetInt("save.level_102"), 64);
  EXPECT_EQ(reread.GetInt("save.last_played"), 102);

  // Won again with a tile below its stored best, the chapter keeps the best, in storage too.
  prefs.SetInt("save.level_102", 1024);
  Open(StoryChapter(102));  // objective 256
  // Merges to 256, which meets the objective although it is far below the stored 1024. A win that
  // wrote its own tile without comparing would lower the best to 256.
  SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  // The win dialog opens between 1.4 and 1.6 seconds after the winning turn, as the next test pins
  // down, so the tests that need it wait 1.6.
  driver.StepSeconds(1.6f);
  ClickIn(Dialog("WinDialog1"), "ConfirmButton");
  driver.StepFrames(2);
  ASSERT_EQ(Globals::LEVEL->id, 103);
  EXPECT_EQ(StoredBest(102), 1024);
  EXPECT_EQ(Platform::PreferenceStore(prefsFolder.Path()).GetInt("save.level_102"), 1024);
}

TEST_F(GameScreenTurn, ReachingTheObjectiveWinsAndOpensTheWinDialogAfterTheCoins) {
  for (const char* button : {"ConfirmButton", "CloseButton"}) {
    SCOPED_TRACE(button);
    Open(StoryChapter(102));  // objective 256
    SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    Push(Key::Left);
    EXPECT_EQ(StoredBest(102), 256);
    // A win raises sixteen coins, while an ordinary new best raises one.
    EXPECT_EQ(Coins().size(), 16u);
    // The detectors are gone in the very frame of the win, long before the dialog shows, so no
    // further move can be played during the wait. A game still running has three of them.
    EXPECT_TRUE(Find("GameScene").GetComponentsInChildren<Commons::Inputs::InputDetector>().empty());
    EXPECT_FALSE(DialogShown("WinDialog1"));
    driver.StepSeconds(1.4f);
    EXPECT_FALSE(DialogShown("WinDialog1"));
    driver.StepSeconds(0.2f);
    ASSERT_TRUE(DialogShown("WinDialog1"));
    EXPECT_TRUE(Coins().empty()) << "the coins have risen and gone";
    EXPECT_NE(Commons::SceneObjectExtensions::FindChild(Dialog("WinDialog1"), "ConfirmButton")
                  .GetComponent<Commons::Animations::TiltAnimator>(),
              nullptr);
    EXPECT_FALSE(DialogShown("LooseDialog"));

    // Closing the dialog is no way to stay on the won board: both buttons lead to the next
    // chapter.
    ClickIn(Dialog("WinDialog1"), button);
    driver.StepFrames(2);
    EXPECT_EQ(Globals::LEVEL, StoryChapter(103));
    EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
    EXPECT_EQ(Screen().Loaded().levelId, "save.level_103");
  }
}

TEST_F(GameScreenTurn, TheWinDialogTellsTheTileItsCoinsAndTheChapterTheyOpened) {
  struct Case {
    // A best tile is worth its power of two in coins: 16 gives 4, 128 gives 7, 256 gives 8. The
    // first case goes from 4 + 7 = 11 to 19 and passes the 17 of chapter 103. The third starts at
    // 4 + 7 + 7 = 18, already past 17, so its single new coin opens nothing.
    int tutorial, best101, best102;  // saved best tiles before the win
    const char* coins;
    const char* chapter;
  };
  // Chapter 102 is won with its 256; chapter 103 asks for 17 coins.
  for (const Case& c :
       {Case{16, 128, 0, "Coins earned: 8", "New chapter open: Lantern Market"},
        // 4 + 8 coins: the win crosses only the 10 of chapter 102, already being played.
        Case{2, 8, 0, "Coins earned: 8", "Up next: Lantern Market"},
        Case{16, 128, 128, "Coins earned: 1", "Up next: Lantern Market"},
        Case{16, 128, 256, "No new coins: you had reached this tile here before.", "Up next: Lantern Market"}}) {
    SCOPED_TRACE(c.coins);
    prefs.SetInt("save.level_0", c.tutorial);
    prefs.SetInt("save.level_101", c.best101);
    prefs.SetInt("save.level_102", c.best102);
    Open(StoryChapter(102));
    SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    Push(Key::Left);
    driver.StepSeconds(1.6f);
    ASSERT_TRUE(DialogShown("WinDialog1"));
    // The tile is named even in the case that earns no coins: it tells what was made in this game,
    // not what was new.
    EXPECT_EQ(TextIn("WinDialog1", "TileText"), "You made the 256 tile!");
    EXPECT_EQ(TextIn("WinDialog1", "CoinsText"), c.coins);
    EXPECT_EQ(TextIn("WinDialog1", "ChapterText"), c.chapter);
    EXPECT_EQ(PictureIn("WinDialog1"), "Levels/f41/0256");
  }
}

TEST_F(GameScreenTurn, TheWinDialogCountsEveryCoinOfTheGameNotOnlyTheWinningTurns) {
  prefs.SetInt("save.level_0", 16);
  prefs.SetInt("save.level_101", 128);
  prefs.SetInt("save.level_102", 8);
  Open(StoryChapter(102));  // objective 256
  SetBoard({{{64, 64, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);  // a best of 128: 4 coins
  // Swaps the board in the middle of the same game, so the coins counted so far must carry over.
  // The total starts at 4 + 7 + 3 = 14 and reaches 18 with the first turn. Chapter 103 therefore
  // opens before the winning turn, and the dialog must still report it.
  SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);  // 256 wins: 1 more
  driver.StepSeconds(1.6f);
  ASSERT_TRUE(DialogShown("WinDialog1"));
  EXPECT_EQ(TextIn("WinDialog1", "CoinsText"), "Coins earned: 5");
  EXPECT_EQ(TextIn("WinDialog1", "ChapterText"), "New chapter open: Lantern Market");

  // On to the chapter it opened, then back to the map: the map opens on that chapter's page.
  ClickIn(Dialog("WinDialog1"), "ConfirmButton");
  driver.StepFrames(2);
  ASSERT_EQ(Globals::LEVEL, StoryChapter(103));
  driver.Click("QuitButton style=button_fab_primary");
  driver.StepFrame();
  ClickIn(Dialog("QuitDialog"), "ConfirmButton");
  driver.StepFrames(2);
  ASSERT_EQ(runtime.ActiveScene().Name(), "Menu");
  const std::vector<std::shared_ptr<ChapterData>> all = Main::Instance().GetAllChapters();
  // The expected page is the chapter's place in the full list of chapters, worked out here so that
  // adding a chapter before it does not break the test.
  const auto page = std::find(all.begin(), all.end(), StoryChapter(103)) - all.begin();
  EXPECT_EQ(driver.Find("MenuScreen").GetComponent<MenuScene>()->index, page);
}

TEST_F(GameScreenTurn, TheWinDialogNamesEveryChapterTheGameOpened) {
  Open(StoryChapter(102));
  // The dialog's fields are filled by hand to get two opened chapters at once. They are set before
  // the dialog is shown, and the texts are read a frame later.
  auto& dialog = *Dialog("WinDialog1").GetComponent<WinDialog1>();
  dialog.Tile = 256;
  dialog.TileSprite = "Levels/f41/0256";
  dialog.Coins = 17;
  dialog.Opened = {StoryChapter(103), StoryChapter(104)};
  dialog.Next = StoryChapter(103);
  Dialog("WinDialog1").SetActive(true);
  driver.StepFrame();
  EXPECT_EQ(TextIn("WinDialog1", "CoinsText"), "Coins earned: 17");
  EXPECT_EQ(TextIn("WinDialog1", "ChapterText"), "New chapters open: Lantern Market, Snowy Pines");
}

TEST_F(GameScreenTurn, TheWinDialogSpeaksThePlayersLanguage) {
  prefs.SetString("app.settings_lang", "de");
  prefs.SetInt("save.level_101", 128);
  prefs.SetInt("save.level_0", 16);
  // The reset comes after the language is stored and before the scene opens, so the instance the
  // game then uses starts with German.
  Main::ResetForTests();
  Open(StoryChapter(102));
  SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepSeconds(1.6f);
  EXPECT_EQ(TextIn("WinDialog1", "TileText"), "Du hast den Stein 256 gebildet!");
  EXPECT_EQ(TextIn("WinDialog1", "CoinsText"), "Verdiente Münzen: 8");
  EXPECT_EQ(TextIn("WinDialog1", "ChapterText"), "Neues Kapitel freigeschaltet: Laternenmarkt");
}

TEST_F(GameScreenTurn, ASaveThatFailsIsLoggedOnceAndTheWinGoesOnToTheNextChapter) {
  // A folder standing where the file must go: no save can replace it, even for root.
  prefsFolder.Write("prefs.json/inside", "x");
  SaveAfterEveryFrame();
  Open(StoryChapter(102));  // objective 256
  // The existing 128 does not merge with anything here; the two 64s make the second one. The best
  // rises in this turn and again in the winning one, which gives two separate changes to save.
  SetBoard({{{64, 64, 0, 0}, {128, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);  // a new best of 128: the first save, which fails
  SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);  // the win's save fails too
  driver.StepSeconds(1.6f);
  ASSERT_TRUE(DialogShown("WinDialog1"));
  EXPECT_EQ(StoredBest(102), 256) << "kept in memory for the next save";
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  ClickIn(Dialog("WinDialog1"), "ConfirmButton");
  driver.StepFrames(2);
  EXPECT_EQ(Screen().Loaded().levelId, "save.level_103");
  // Saving was tried on many frames by now, yet the log holds a single line. A line for each
  // attempt would flood it for as long as the disk refuses.
  ASSERT_EQ(errors.size(), 1u) << "one line for one kind of failure";
  EXPECT_NE(errors[0].find("prefs.json"), std::string::npos) << errors[0];
  // The error was expected; left in the list it would fail the test in TearDown.
  errors.clear();

  std::filesystem::remove_all(prefsFolder.Path() / "prefs.json");
  // Earlier failures must not stop later attempts: the best of 256, so far held only in memory,
  // reaches the file now.
  EXPECT_TRUE(prefs.Save()) << "the next save tries again";
  EXPECT_EQ(Platform::PreferenceStore(prefsFolder.Path()).GetInt("save.level_102"), 256);
}

TEST_F(GameScreenTurn, AfterTheWinNoMoveIsPlayedButUndoStillWorksAndTheDialogStillOpens) {
  Open(StoryChapter(102));
  SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  const Rows won = Values();
  Push(Key::Right);
  EXPECT_EQ(Values(), won);
  // Undo goes around the input that the win switched off. It brings the two 128s back, but the win
  // stands, and its dialog still opens when its wait is over.
  driver.Click("UndoButton style=button_fab_primary");
  EXPECT_EQ(Values()[0][0], 128);
  driver.StepSeconds(1.5f);
  EXPECT_TRUE(DialogShown("WinDialog1"));
}

TEST_F(GameScreenTurn, WinningTheLastChapterLeadsToTheFirstChapterOfTheStory) {
  Open(StoryChapter(105));
  // Play never wins an endless chapter: its win dialog is shown as a won turn would show it.
  Dialog("WinDialog1").SetActive(true);
  driver.StepFrame();
  ClickIn(Dialog("WinDialog1"), "ConfirmButton");
  driver.StepFrames(2);
  // The story starts over at chapter 101, not at the tutorial stored as level 0.
  EXPECT_EQ(Globals::LEVEL, Main::Instance().FirstLevel());
  EXPECT_EQ(Screen().Loaded().levelId, "save.level_101");
}

TEST_F(GameScreenTurn, AnEndlessChapterIsNeverWonAndEndsWithTheLossDialog) {
  Open(StoryChapter(105));
  SetBoard({{{1024, 1024, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  EXPECT_EQ(Values()[0][0], 2048);
  EXPECT_EQ(StoredBest(105), 2048);
  // All three detectors are still there, so the game goes on past a tile that would have won other
  // chapters.
  EXPECT_EQ(Find("GameScene").GetComponentsInChildren<Commons::Inputs::InputDetector>().size(), 3u);
  driver.StepSeconds(2);
  EXPECT_FALSE(DialogShown("WinDialog1"));

  // Left turns the top row into 4, 16, 32 and leaves 0x3 as the only free cell. The spawned tile
  // must go there, between a 32 and a 128, and cannot merge with either. This makes the end of the
  // game certain whatever is spawned.
  SetBoard({{{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 256, 8}, {8, 2, 4, 2048}}});
  Push(Key::Left);
  ASSERT_TRUE(Screen().Turn().Game().AvailableMoves.empty());
  EXPECT_TRUE(DialogShown("LooseDialog"));
  EXPECT_FALSE(DialogShown("WinDialog1"));
}

// The win is what counts: no "No moves left" (and no undo of the winning move) while the win
// dialog is on its way.
TEST_F(GameScreenTurn, AWinningTurnThatLeavesNoMoveOpensOnlyTheWinDialog) {
  Open(StoryChapter(203));  // objective 1024
  // The top row becomes 1024, 16, 32 and a spawned tile, so a single turn both reaches the
  // objective and fills the board with nothing to merge.
  SetBoard({{{512, 512, 16, 32}, {16, 32, 64, 128}, {64, 128, 256, 2}, {2, 8, 4, 16}}});
  Push(Key::Left);
  ASSERT_TRUE(Screen().Turn().Game().AvailableMoves.empty());
  EXPECT_EQ(StoredBest(203), 1024);
  // Looks before each frame of the wait, because a loss dialog that opened and closed again would
  // be missed by one look at the end.
  for (int frame = 0; frame < 48; ++frame) {
    EXPECT_FALSE(DialogShown("LooseDialog")) << "frame " << frame;
    driver.StepFrame();
  }
  EXPECT_TRUE(DialogShown("WinDialog1"));
  ClickIn(Dialog("WinDialog1"), "ConfirmButton");
  driver.StepFrames(2);
  EXPECT_EQ(Globals::LEVEL->id, 204);  // the chapter after 203
}

// After Left the board is full and nothing can merge; no tile reaches chapter 102's 256.
const GameScreenFixture::Rows kLastMove = {{{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}}};

TEST_F(GameScreenTurn, TheLossDialogsCancelAndCloseTakeTheMoveBack) {
  for (const char* button : {"CancelButton", "CloseButton"}) {
    SCOPED_TRACE(button);
    Open(StoryChapter(102));
    SetBoard(kLastMove);
    Push(Key::Left);
    ASSERT_TRUE(DialogShown("LooseDialog")) << "opened in the frame of the turn";
    driver.StepFrame();
    ClickIn(Dialog("LooseDialog"), button);
    EXPECT_FALSE(DialogShown("LooseDialog"));
    // The whole board is compared, so the tile spawned by the losing turn must be gone as well.
    EXPECT_EQ(Values(), kLastMove);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
  }
}

TEST_F(GameScreenTurn, AnUndoFromTheTopBarThatBringsMovesBackClosesTheLossDialog) {
  Open(StoryChapter(102));
  SetBoard(kLastMove);
  Push(Key::Left);
  ASSERT_TRUE(DialogShown("LooseDialog"));
  driver.StepFrame();
  // The top bar stays usable while the loss dialog is open. This undo does not pass through the
  // dialog's own buttons, so the dialog has to be closed by the change of the board.
  driver.Click("UndoButton style=button_fab_primary");
  EXPECT_EQ(Values(), kLastMove);
  EXPECT_FALSE(DialogShown("LooseDialog")) << "no \"No moves left\" over a board with moves";
}

TEST_F(GameScreenTurn, BonusLabelsAndCoinsRiseUnderTheDialogsAndTakeNoTaps) {
  Open(StoryChapter(102));
  // Each row merges two pairs, so four rows give eight bonus labels. The new best of 8 adds one
  // coin.
  SetBoard({{{2, 2, 4, 4}, {2, 2, 4, 4}, {2, 2, 4, 4}, {2, 2, 4, 4}}});
  Push(Key::Left);
  driver.Click("QuitButton style=button_fab_primary");
  ASSERT_EQ(BonusLabels().size(), 8u);
  ASSERT_EQ(Coins().size(), 1u);
  // Risen 30 pixels, the labels of the third row lie over the middle of the cancel button.
  driver.StepSeconds(0.3f);
  ClickIn(Dialog("QuitDialog"), "CancelButton");
  EXPECT_FALSE(DialogShown("QuitDialog"));
  // Over the board, where no dialog is, a tap goes through them too.
  for (const SceneObject* copy : {BonusLabels().front(), Coins().front()}) {
    const Platform::Rect box = copy->Rect()->ScreenRect();
    // A null result is fine, as nothing has to lie at that point. What counts is that the topmost
    // object hit is neither a label nor a coin, which would swallow the tap.
    const SceneObject* hit =
        Platform::UiOrder::HitTest(runtime.ActiveScene(), {box.x + box.width / 2, box.y + box.height / 2});
    EXPECT_TRUE(hit == nullptr || (hit->Name() != "MergeAnimation" && hit->Name() != "WinAnimation")) << hit->Path();
  }
}

TEST_F(GameScreenTurn, GivingUpInTheLossDialogReturnsToTheMap) {
  Open(StoryChapter(102));
  SetBoard(kLastMove);
  Push(Key::Left);
  EXPECT_EQ(TextIn("LooseDialog", "BestText"), "Highest tile: 128");
  EXPECT_EQ(PictureIn("LooseDialog"), "Levels/f41/0128");
  ClickIn(Dialog("LooseDialog"), "ConfirmButton");
  // The game ends in the call of the click itself, while the change to the menu shows one frame
  // later.
  EXPECT_EQ(Main::Instance().Core->State, ProjectTesselle::GameState::Loss);
  driver.StepFrame();
  EXPECT_EQ(runtime.ActiveScene().Name(), "Menu");
}

TEST_F(GameScreenTurn, TheLossDialogShownTwiceIsRestyledAndEachButtonFiresOncePerClick) {
  Open(StoryChapter(102));
  SetBoard(kLastMove);
  Push(Key::Left);
  ClickIn(Dialog("LooseDialog"), "CancelButton");
  ASSERT_EQ(Values(), kLastMove);
  // Taking the move back can bring up a full-screen ad, and under it the next key would not reach
  // the board.
  CloseAd();

  Main& root = Main::Instance();
  // Theme and language both change between the two showings. The dialog has to pick them up when
  // it is shown again, not keep what it took on the first time.
  root.Theme->ConfigTheme("default", root.Theme->GetTheme("NightTheme"));
  root.Lang->PreferredLanguage = "de";
  root.Lang->Initialize();
  Push(Key::Left);
  ASSERT_TRUE(DialogShown("LooseDialog")) << ::testing::PrintToString(Values());
  SceneObject& panel = Commons::SceneObjectExtensions::FindChild(Dialog("LooseDialog"), "Panel");
  const Platform::Color night = root.Theme->GetTheme("NightTheme")->Background;
  EXPECT_FLOAT_EQ(panel.GetComponent<Platform::Image>()->color.r, night.r);
  EXPECT_EQ(Commons::SceneObjectExtensions::FindChild(panel, "Title").GetComponent<Platform::TextLabel>()->Text(),
            "Kein Zug mehr möglich");
  // Binding the buttons again on each showing would leave two listeners here, and one click would
  // then run its action twice.
  for (const char* button : {"ConfirmButton", "CancelButton", "CloseButton"})
    EXPECT_EQ(
        Commons::SceneObjectExtensions::FindChild(panel, button).GetComponent<Platform::Button>()->ListenerCount(), 1u)
        << button;

  // One undo per click: the board goes back exactly one turn, to the board before the losing move.
  ClickIn(Dialog("LooseDialog"), "CancelButton");
  EXPECT_EQ(Values(), kLastMove);
  EXPECT_FALSE(Screen().Turn().Game().CanUndo);
}

TEST_F(GameScreenTurn, ADialogMissingAButtonBindsTheOnesBeforeItAndNeverTriesAgain) {
  Open(StoryChapter(102));
  SceneObject& loose = Dialog("LooseDialog");
  // Renamed before the first showing, which is when the buttons are looked up. They are bound in
  // the order confirm, cancel, close: the missing one ends the work with one error, so confirm has
  // its listener and close has none.
  Commons::SceneObjectExtensions::FindChild(loose, "CancelButton", true).SetName("Gone");
  SetBoard(kLastMove);
  Push(Key::Left);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CancelButton"), std::string::npos) << errors[0];
  errors.clear();
  const auto listeners = [&](const char* name) {
    return Commons::SceneObjectExtensions::FindChild(loose, name).GetComponent<Platform::Button>()->ListenerCount();
  };
  EXPECT_EQ(listeners("ConfirmButton"), 1u);
  EXPECT_EQ(listeners("CloseButton"), 0u);

  loose.SetActive(false);
  loose.SetActive(true);
  EXPECT_TRUE(errors.empty()) << "the buttons are looked up on the first showing only";
  EXPECT_EQ(listeners("ConfirmButton"), 1u);
  EXPECT_EQ(listeners("CloseButton"), 0u);
}

TEST_F(GameScreenTurn, TheDialogIsAlreadyHiddenWhenItsCallbackRuns) {
  Open(StoryChapter(102));
  SetBoard(kLastMove);
  // Starts as true so that the test also fails if the callback is never run.
  bool shownInCallback = true;
  auto* loose = Dialog("LooseDialog").GetComponent<LooseDialog>();
  loose->CancelAction = [&] { shownInCallback = Dialog("LooseDialog").ActiveSelf(); };
  Push(Key::Left);
  ClickIn(Dialog("LooseDialog"), "CancelButton");
  EXPECT_FALSE(shownInCallback);
}

TEST_F(GameScreenTurn, QuitDialogComesToTheFrontEveryTimeWhileTheOthersKeepTheirPlace) {
  Open(StoryChapter(102));
  SceneObject& canvas = Find("UICanvas");
  const int looseAt = Dialog("LooseDialog").SiblingIndex();
  driver.Click("QuitButton style=button_fab_primary");
  ASSERT_TRUE(DialogShown("QuitDialog"));
  // The last child of the canvas is drawn over its siblings, so this index means the front.
  EXPECT_EQ(Dialog("QuitDialog").SiblingIndex(), static_cast<int>(canvas.ChildCount()) - 1);
  ClickIn(Dialog("QuitDialog"), "CancelButton");

  // The new child goes behind the dialog in the order of children and so would cover it. Moving
  // the dialog to the front only once would fail on the second opening.
  canvas.AddChild("Added later");
  driver.Click("QuitButton style=button_fab_primary");
  EXPECT_EQ(Dialog("QuitDialog").SiblingIndex(), static_cast<int>(canvas.ChildCount()) - 1);
  ClickIn(Dialog("QuitDialog"), "CloseButton");

  SetBoard(kLastMove);
  Push(Key::Left);
  ASSERT_TRUE(DialogShown("LooseDialog"));
  EXPECT_EQ(Dialog("LooseDialog").SiblingIndex(), looseAt);
}

TEST_F(GameScreenTurn, ClosingOrCancellingTheQuitDialogLeavesTheGameAsItWas) {
  for (const char* button : {"CancelButton", "CloseButton"}) {
    SCOPED_TRACE(button);
    Open(StoryChapter(102));
    SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 0, 0}}});
    Push(Key::Left);
    const Rows played = Values();
    EXPECT_EQ(played[0][0], 2);
    driver.Click("QuitButton style=button_fab_primary");
    // After Left there is room on the right in row 0, so this push would change the board if the
    // dialog let it through.
    Push(Key::Right);  // no move under the dialog
    ClickIn(Dialog("QuitDialog"), button);
    EXPECT_FALSE(DialogShown("QuitDialog"));
    driver.StepFrames(3);
    EXPECT_EQ(Values(), played);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
  }
}

TEST_F(GameScreenTurn, ConfirmingTheQuitDialogEndsTheGameAndKeepsTheSavedBest) {
  Open(StoryChapter(102));
  SetBoard({{{32, 32, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepFrame();
  driver.Click("UndoButton style=button_fab_primary");
  CloseAd();
  driver.Click("QuitButton style=button_fab_primary");
  ClickIn(Dialog("QuitDialog"), "ConfirmButton");
  EXPECT_EQ(Main::Instance().Core->State, ProjectTesselle::GameState::Loss);
  driver.StepFrame();
  EXPECT_EQ(runtime.ActiveScene().Name(), "Menu");
  // The undo took the 64 off the board before quitting, yet the best stays: neither undoing nor
  // giving up lowers it.
  EXPECT_EQ(StoredBest(102), 64);
}

TEST_F(GameScreenTurn, NoKeyOrSwipeReachesTheBoardUnderAFullScreenAd) {
  Open(StoryChapter(102));
  // Gives the ad time to load. Undo shows an ad only if one is ready, and without it there would
  // be nothing covering the board.
  driver.StepSeconds(0.2f);
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepFrame();
  driver.Click("UndoButton style=button_fab_primary");
  ASSERT_TRUE(Shown("AdInterstitial"));
  const Rows undone = Values();

  // The 2 is back in the top row, so Down is a possible move. The same key is pushed again after
  // the ad closes and is played then, which shows that the ad was what stopped it.
  Push(Key::Down);
  driver.Swipe({270, 426}, {330, 486}, 3);
  driver.PressPointer({270, 426});
  driver.StepFrame();
  driver.MovePointer({210, 366});
  driver.ReleasePointer({210, 366});
  driver.StepFrames(3);
  EXPECT_EQ(Values(), undone);
  EXPECT_FALSE(Screen().Turn().Game().CanUndo);

  CloseAd();
  Push(Key::Down);
  EXPECT_TRUE(Screen().Turn().Game().CanUndo) << "the game takes input again once the ad is gone";
}

TEST_F(GameScreenTurn, UndoShowsALoadedAdOnceAndTheNextOneLoadsFifteenSecondsAfterItCloses) {
  Open(StoryChapter(102));
  auto ad = std::dynamic_pointer_cast<Platform::AdLocalInterstitial>(Screen().Ads());
  ASSERT_NE(ad, nullptr);
  driver.StepSeconds(0.2f);
  ASSERT_TRUE(ad->IsLoaded());
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepFrame();

  driver.Click("UndoButton style=button_fab_primary");
  EXPECT_EQ(ad->ShowCount(), 1);
  EXPECT_TRUE(Shown("AdInterstitial"));
  EXPECT_EQ(Values()[0][3], 2) << "undone in the same frame as the ad";

  CloseAd();
  ASSERT_FALSE(Shown("AdInterstitial"));
  Push(Key::Left);
  driver.StepFrame();
  driver.Click("UndoButton style=button_fab_primary");
  // With no ad ready the undo is still carried out; it does not wait for one.
  EXPECT_EQ(ad->ShowCount(), 1) << "the shown ad is not loaded any more";
  EXPECT_EQ(Values()[0][3], 2);

  EXPECT_EQ(ad->LoadCount(), 1);
  // The 15 seconds run from the closing, and a few frames have passed since. Stopping at 14.8
  // stays just short of the limit, and the next 0.4 seconds cross it.
  driver.StepSeconds(14.8f);
  EXPECT_EQ(ad->LoadCount(), 1);
  driver.StepSeconds(0.4f);
  EXPECT_EQ(ad->LoadCount(), 2);
  driver.StepSeconds(0.2f);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(GameScreenTurn, AnAdClosedAfterTheScreenIsGoneReachesNoScreen) {
  Open(StoryChapter(102));
  // The shared pointer keeps the ad alive after its screen is gone, so that its closing can still
  // be reported below.
  auto ad = std::dynamic_pointer_cast<Platform::AdLocalInterstitial>(Screen().Ads());
  ASSERT_NE(ad, nullptr);
  driver.StepSeconds(0.2f);
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepFrame();
  driver.Click("UndoButton style=button_fab_primary");
  ASSERT_TRUE(ad->IsShowing());
  // The screen is replaced while the ad is still up, as when a real ad reports its closing late.
  runtime.LoadScene("Game");
  driver.StepFrames(2);
  ad->NotifyClosed();
  // Leaves time for anything the late closing might set off. An error logged by a call into the
  // old screen would be caught in TearDown.
  driver.StepSeconds(0.1f);
  EXPECT_FALSE(ad->IsShowing());
}

}  // namespace
