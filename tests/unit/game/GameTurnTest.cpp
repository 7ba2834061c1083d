// The turn without a scene: what a direction, an undo and giving up do to the engine and the
// progress, and what they report for the screen to show, on the shipped story and texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/Progress.h"
#include "engine/GameManager.h"
#include "engine/SplitMix64.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "screens/game/GameTurn.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"
#include "unit/engine/TestBoards.h"

using ProjectTesselle::Movement;

// Readable failures: "(row, column) value".
void PrintTo(const BoardTile& tile, std::ostream* out) {
  *out << "(" << tile.y << ", " << tile.x << ") " << tile.value;
}
// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the namespace of
// TileSlide and not in the unnamed one. A 4 sliding from column 2 to column 1 of row 0 prints as
// "(0, 2) 4 -> (0, 1)".
void PrintTo(const TileSlide& slide, std::ostream* out) {
  PrintTo(slide.from, out);
  *out << " -> (" << slide.toY << ", " << slide.toX << ")";
}

namespace {

using Rows = TestBoards::Rows;

// The shipped resources, fresh preferences and a new application root, with no scene; put back at
// the end.
class ShippedStores {
 public:
  ShippedStores() : store(Platform::ResourceStore::DefaultRoot()), prefs(prefsFolder.Path()) {
    // The generator is shared because std::function may copy the lambda, and each copy must
    // continue the same sequence instead of starting it again.
    auto seeds = std::make_shared<ProjectTesselle::SplitMix64>(5);
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::PreferenceStore::SetCurrent, &prefs)
        .Set(&ProjectTesselle::GameManager::SetSeedSource, [seeds] { return static_cast<std::uint32_t>((*seeds)()); })
        .Keep(Globals::LEVEL);
    // Comes after the stores are set, so that the new root is made while they are the current
    // ones.
    Main::ResetForTests();
  }
  // A destructor's body runs before the members are destroyed, so the root is reset while the
  // store and preferences it may use still exist.
  ~ShippedStores() { Main::ResetForTests(); }
  // The globals hold the addresses of this object's store and prefs, so a copy could not take its
  // place.
  ShippedStores(const ShippedStores&) = delete;
  ShippedStores& operator=(const ShippedStores&) = delete;

  // The order of these members matters. `prefs` needs the path of `prefsFolder`, so the folder
  // comes first. `globals` comes last and is therefore destroyed first, putting the old pointers
  // back before the stores they replaced go away.
  Platform::Runtime runtime;
  TestSupport::TempFolder prefsFolder;
  Platform::ResourceStore store;
  Platform::PreferenceStore prefs;
  TestSupport::ScopedGlobals globals;
};

// Chapter 102 of the story (objective 256), its engine seeded.
class GameTurnTest : public ::testing::Test, public ShippedStores {
 protected:
  // The member `turn` is already built when this body runs. Opening the chapter afterwards is what
  // makes 102 the one whose objective and keys the tests meet.
  GameTurnTest() {
    for (const auto& chapter : Main::Instance().Progress->Chapters())
      if (chapter->id == 102) Main::Instance().Progress->Open(chapter);
  }

  GameTurn& Started() {
    ProjectTesselle::GameStartInput size;
    size.Width = 4;
    size.Height = 4;
    turn.Start(size);
    return turn;
  }
  // Starts a fresh 4x4 game before replacing its board, so a test can call this repeatedly, as the
  // table of outcomes does.
  TurnResult Put(const Rows& rows) { return Started().Put(TestBoards::GameOf(rows)); }
  Rows Values() const { return TestBoards::Values(turn.Board()); }
  std::string StoredGame() { return prefs.GetString(Progress::BoardKey(102)); }

  // Base classes are built before members, so Main::Instance() is already the new root here.
  // `turn` is also destroyed before the base resets that root.
  GameTurn turn{*Main::Instance().Core, *Main::Instance().Progress};
};

// The one free cell after Left is the one the 8 left: the new tile can only stand there.
TEST_F(GameTurnTest, AMoveReportsEachSlideTheMergeAndTheNewTileAndTakesTheMarksOffTheBoard) {
  // Left turns row 0 into 4, 4, 8 and a free cell: the merged 4 does not merge again with the 4
  // that slides up to it. The other rows are full with no equal neighbours, so they add no slides.
  Put({{2, 2, 4, 8}, {4, 8, 16, 32}, {8, 16, 32, 64}, {16, 32, 64, 128}});
  const TurnResult result = turn.Move(Movement::Left);

  EXPECT_EQ(result.kind, TurnResult::Kind::Played);
  // The 2 at (0, 0) is listed although it stays in place, because it takes part in the merge.
  const std::vector<TileSlide> slides{{{0, 1, 2}, 0, 0}, {{0, 0, 2}, 0, 0}, {{0, 2, 4}, 0, 1}, {{0, 3, 8}, 0, 2}};
  EXPECT_EQ(result.slides, slides) << "the incoming tile of the merge first, then the one it met";
  EXPECT_EQ(result.merges, (std::vector<BoardTile>{{0, 0, 4}}));
  ASSERT_TRUE(result.spawned);
  EXPECT_EQ(result.spawned->y, 0);
  EXPECT_EQ(result.spawned->x, 3);
  EXPECT_EQ(result.spawned->value, Values()[0][3]);
  // The sentence counts rows and columns from 1, while the result counts from 0: cell (0, 3) is
  // read out as row 1, column 4.
  EXPECT_EQ(result.said, "Moved left. Two 2s merged into 4. New " + std::to_string(result.spawned->value) +
                             " in row 1, column 4. Highest tile 128.");
  EXPECT_NE(result.boardText.find("128"), std::string::npos);
  EXPECT_FALSE(StoredGame().empty()) << "the game in progress is saved with the turn";

  // The result keeps its own slides and merges, so the board's marks can be cleared once the turn
  // is reported. Cell (0, 0) is checked for origins because the merge happened there.
  for (const auto& cell : turn.Board().Cells()) {
    EXPECT_FALSE(cell.Moved);
    EXPECT_FALSE(cell.Merged);
  }
  EXPECT_TRUE(turn.Board().At(0, 0).MovedOrigins.empty());
}

TEST_F(GameTurnTest, ABlockedDirectionChangesAndSavesNothing) {
  // Each tile already rests against the right edge, the bottom edge or an unequal neighbour, so
  // neither direction can slide or merge anything.
  const Rows packed = {{0, 0, 0, 2}, {0, 0, 0, 4}, {0, 0, 0, 8}, {2, 4, 8, 16}};
  Put(packed);
  for (Movement move : {Movement::Right, Movement::Down}) {
    SCOPED_TRACE(static_cast<int>(move));
    const TurnResult result = turn.Move(move);
    EXPECT_EQ(result.kind, TurnResult::Kind::Blocked);
    EXPECT_EQ(result.move, move);
    EXPECT_EQ(result.said, "No tile can move that way.");
    EXPECT_TRUE(result.slides.empty());
    EXPECT_TRUE(result.coins.empty());
    EXPECT_EQ(Values(), packed);
    EXPECT_FALSE(turn.Game().CanUndo);
    EXPECT_TRUE(StoredGame().empty());
    EXPECT_EQ(Progress::Best(102), 0);
  }
}

TEST_F(GameTurnTest, TheOutcomeDecidesTheCoinsAndTheDialog) {
  struct Case {
    const char* name;
    std::int32_t storedBest;
    Rows board;
    Movement move;
    bool won, lost;
    std::size_t coins;
    BoardTile firstCoin;
  };
  // In the last two boards Left frees only (0, 3), which the new tile fills. Its neighbours are 32
  // and 128, so neither a 2 nor a 4 can merge there and the board is stuck. The first of them
  // reaches only 128 and loses; the other makes 256 from the two 128s, and the objective is judged
  // ahead of the full board.
  const Case cases[] = {
      {"a new best above 2 raises one coin, on the first highest tile in row order",
       2,
       {{0, 0, 2, 2}, {0, 0, 0, 0}, {0, 0, 4, 0}, {0, 0, 4, 0}},
       Movement::Right,
       false,
       false,
       1,
       {0, 3, 4}},
      {"a best of 2 is no new best worth a coin",
       0,
       {{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       Movement::Right,
       false,
       false,
       0,
       {}},
      {"below the stored best, nothing",
       64,
       {{8, 8, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       Movement::Left,
       false,
       false,
       0,
       {}},
      {"reaching the objective wins, with a coin on every cell",
       128,
       {{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       Movement::Left,
       true,
       false,
       16,
       {0, 0, 256}},
      {"a full board that cannot merge loses",
       256,
       {{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}},
       Movement::Left,
       false,
       true,
       0,
       {}},
      {"a win that fills the board is a win, not a loss",
       0,
       {{128, 128, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}},
       Movement::Left,
       true,
       false,
       16,
       {0, 0, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written for each case, so that a best left by an earlier case cannot decide the coins of
    // this one.
    prefs.SetInt(Progress::BestKey(102), c.storedBest);
    Put(c.board);
    const TurnResult result = turn.Move(c.move);
    ASSERT_EQ(result.kind, TurnResult::Kind::Played);
    EXPECT_EQ(result.outcome.won, c.won);
    EXPECT_EQ(result.outcome.lost, c.lost);
    // Must stop the test on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(result.coins.size(), c.coins);
    if (c.coins > 0) {
      EXPECT_EQ(result.coins.front(), c.firstCoin);
    }
    if (c.won) {
      EXPECT_EQ(result.outcome.next->id, 103);
    }
    EXPECT_EQ(StoredGame().empty(), c.won || c.lost) << "an ended game is not kept";
  }
}

TEST_F(GameTurnTest, AnUndoGoesBackOneTurnAndKeepsThatGame) {
  Put({{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  turn.Move(Movement::Left);
  // Kept to show that the undo writes the save again and does not merely leave the one from the
  // move.
  const std::string afterTurn = StoredGame();
  const TurnResult undone = turn.Undo();
  EXPECT_EQ(undone.kind, TurnResult::Kind::Undone);
  EXPECT_EQ(Values(), (Rows{{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_FALSE(undone.game.CanUndo);
  EXPECT_EQ(undone.said, "Move taken back. Highest tile 2.");
  EXPECT_FALSE(StoredGame().empty());
  EXPECT_NE(StoredGame(), afterTurn) << "the game before the turn is the one kept";
  EXPECT_FALSE(undone.boardText.empty());
}

TEST_F(GameTurnTest, GivingUpDropsTheGameAndTheBoardIsNeededBeforeStart) {
  EXPECT_THROW(turn.Board(), Platform::ArgumentError);
  Put({{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  // Putting a board saves nothing by itself; a played turn does, and gives GiveUp something to
  // drop.
  turn.Move(Movement::Left);
  ASSERT_FALSE(StoredGame().empty());
  turn.GiveUp();
  EXPECT_TRUE(StoredGame().empty());
  EXPECT_EQ(Main::Instance().Core->State, ProjectTesselle::GameState::Loss);
}

}  // namespace
