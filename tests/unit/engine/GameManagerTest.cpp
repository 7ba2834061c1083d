/*
 * Exercises the game engine by starting, turning, undoing, continuing and reloading games on small
 * hand-made or seeded boards. Boards are compared in two ways: pointer equality tells which object
 * the engine plays on, while Board_Equals and TestBoards::Values compare contents. A returned Game
 * shares the engine's live board, whereas the history receives copies, newest last. An effective
 * turn plays on a new board and resets the old one in place, so Undo depends on those copies to
 * bring a position back with its marks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "OpenGameManager.h"
#include "SeededTest.h"
#include "TestBoards.h"

using ProjectTesselle::Board;
using ProjectTesselle::Game;
using ProjectTesselle::GameManager;
using ProjectTesselle::GameStartInput;
using ProjectTesselle::GameState;
using ProjectTesselle::GameTurnInput;
using ProjectTesselle::Item;
using ProjectTesselle::Movement;

namespace {

// Height comes first, as in Board::At(row, column). Both are plain ints, so swapped arguments
// would compile.
GameStartInput Size(int height, int width) {
  GameStartInput input;
  input.Height = height;
  input.Width = width;
  return input;
}

GameTurnInput Towards(Movement move) {
  GameTurnInput input;
  input.Move = move;
  return input;
}

// A merge leaves this total unchanged, so its growth over a turn is the value of the spawned tile.
int Sum(const Board& board) {
  int sum = 0;
  for (const Item& cell : board.Cells()) sum += cell.Value;
  return sum;
}

class GameManagerTest : public SeededTest {};

TEST_F(GameManagerTest, NewEngineIsLostAndHasNoGame) {
  OpenGameManager engine;
  EXPECT_EQ(engine.State, GameState::Loss);
  EXPECT_EQ(engine.Board, nullptr);
  EXPECT_TRUE(engine.history.empty());
  // Turn, Undo and Continue need a game; they say so instead of touching a missing board.
  EXPECT_THROW(engine.Turn(Towards(Movement::Left)), std::logic_error);
  EXPECT_THROW(engine.Undo(), std::logic_error);
  EXPECT_THROW(engine.Continue(), std::logic_error);
}

TEST_F(GameManagerTest, StartPlacesTwoTilesAndOneHistoryEntry) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    UseSeeds(seed);
    OpenGameManager engine;
    const Game game = engine.Start(Size(4, 4));
    ASSERT_NE(game.Board, nullptr);
    EXPECT_EQ(game.Board, engine.Board);  // the snapshot holds the engine's own board
    EXPECT_EQ(game.Width, 4);
    EXPECT_EQ(game.Height, 4);
    int fours = 0;
    for (const Item& cell : game.Board->Cells()) {
      EXPECT_TRUE(cell.Value == 0 || cell.Value == 2 || cell.Value == 4);
      EXPECT_FALSE(cell.Moved);
      fours += cell.Value == 4 ? 1 : 0;
    }
    EXPECT_EQ(TestBoards::CountTiles(*game.Board), 2);
    // The score follows from the tiles on the board: a 2 counts nothing and a 4 counts 4, as if it
    // had been merged. A start with 2 and 4 scores 4, one with two 4s scores 8.
    EXPECT_EQ(game.Score, 4 * fours);
    EXPECT_EQ(game.State, GameState::Playing);
    EXPECT_FALSE(game.AvailableMoves.empty());
    EXPECT_FALSE(game.CanUndo);
    EXPECT_EQ(game.LastMove, Movement::Left);
    ASSERT_EQ(engine.history.size(), 1u);
    EXPECT_NE(engine.history[0], engine.Board);  // a copy, not the board itself
    EXPECT_TRUE(GameManager::Board_Equals(*engine.history[0], *engine.Board));
  }
}

TEST_F(GameManagerTest, StartDiscardsThePreviousGame) {
  OpenGameManager engine;
  engine.Start(Size(4, 4));
  const auto old_board = engine.Board;
  // A listed move changes the board and so adds a second history entry. Without it, the size of 1
  // checked below would not show that Start clears the history.
  engine.Turn(Towards(engine.AvailableMoves.front()));
  // Unequal sides reveal a height and width that got swapped on the way.
  const Game game = engine.Start(Size(3, 5));
  EXPECT_NE(game.Board, old_board);
  EXPECT_EQ(game.Board->Height(), 3);
  EXPECT_EQ(game.Board->Width(), 5);
  EXPECT_EQ(engine.history.size(), 1u);
  EXPECT_FALSE(game.CanUndo);
}

TEST_F(GameManagerTest, IneffectiveTurnSpawnsNothingAndKeepsHistory) {
  OpenGameManager engine;
  engine.Reload(TestBoards::GameOf({{2, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  const auto board = engine.Board;
  const Game game = engine.Turn(Towards(Movement::Up));
  EXPECT_EQ(game.Board, board);
  EXPECT_EQ(TestBoards::Values(*game.Board),
            (TestBoards::Rows{{2, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(engine.history.size(), 1u);
  EXPECT_FALSE(game.CanUndo);
  // Both tiles already touch the top and left edges and differ in value, so only Down and Right
  // would change anything.
  EXPECT_EQ(game.AvailableMoves, (std::vector<Movement>{Movement::Down, Movement::Right}));
  // The direction is recorded even though the turn had no effect.
  EXPECT_EQ(engine.LastMove, Movement::Up);
}

TEST_F(GameManagerTest, EffectiveTurnMovesSpawnsOnceAndSavesACopy) {
  OpenGameManager engine;
  engine.Reload(TestBoards::GameOf({{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 0, 0}}));
  const auto before = engine.Board;
  const Game game = engine.Turn(Towards(Movement::Left));

  EXPECT_NE(game.Board, before);
  EXPECT_EQ(game.Board, engine.Board);
  const Item& merged = game.Board->At(0, 0);
  EXPECT_EQ(merged.Value, 4);
  EXPECT_TRUE(merged.Merged);
  EXPECT_TRUE(merged.Moved);
  EXPECT_EQ(game.Board->At(2, 0).Value, 4);
  EXPECT_TRUE(game.Board->At(2, 0).Moved);
  // Merging 2 + 2 keeps the sum; the spawn adds one 2 or 4 on a cell that was free.
  EXPECT_EQ(TestBoards::CountTiles(*game.Board), 3);
  // The tiles before the turn add up to 2 + 2 + 4 = 8; whatever exceeds that was spawned.
  const int spawned = Sum(*game.Board) - 8;
  EXPECT_TRUE(spawned == 2 || spawned == 4);
  for (const Item& cell : game.Board->Cells()) {
    // Both the merged tile and the sliding 4 changed cells and carry Moved, so an unmarked tile
    // can only be the spawn.
    if (cell.Value != 0 && !cell.Moved) {
      EXPECT_EQ(cell.Value, spawned);  // a new tile shows no slide
    }
  }
  EXPECT_EQ(game.Score, 4 + 4 + (spawned == 4 ? 4 : 0));
  EXPECT_TRUE(game.CanUndo);
  ASSERT_EQ(engine.history.size(), 2u);
  EXPECT_NE(engine.history.back(), engine.Board);
  EXPECT_TRUE(GameManager::Board_Equals(*engine.history.back(), *engine.Board));
  // The board before the turn was reset in place: values kept, marks cleared, origins on itself.
  EXPECT_EQ(before->At(0, 1).Value, 2);
  EXPECT_FALSE(before->At(0, 1).Moved);
  // Origin takes value, x, y, while At takes row, column: the tile at row 0, column 1 has origin x
  // 1, y 0.
  EXPECT_EQ(before->At(0, 1).MovedOrigins[0], TestBoards::Origin(2, 1, 0));
}

TEST_F(GameManagerTest, SnapshotSharesTheCellsTheEngineMovesNext) {
  OpenGameManager engine;
  const Game game = engine.Reload(TestBoards::GameOf({{2, 0}, {0, 0}}));
  // The caller's change to the snapshot is what the engine plays with.
  game.Board->At(0, 0).Value = 8;
  game.Board->At(1, 1) = Item(8);
  const Game after = engine.Continue();
  // Continue works the score out afresh from the edited cells. An 8 counts 16, that is 4 for each
  // of its two 4s plus 8 for their merge, so two of them give 32.
  EXPECT_EQ(after.Score, 32);
  const Game moved = engine.Turn(Towards(Movement::Right));
  EXPECT_EQ(moved.Board->At(0, 1).Value, 8);
  EXPECT_EQ(moved.Board->At(1, 1).Value, 8);
}

TEST_F(GameManagerTest, UndoMakesTheStoredEntryCurrentBackToTheStart) {
  OpenGameManager engine;
  const Game start = engine.Start(Size(4, 4));
  const TestBoards::Rows start_values = TestBoards::Values(*start.Board);
  const auto first_entry = engine.history[0];

  const Game turned = engine.Turn(Towards(start.AvailableMoves.front()));
  ASSERT_TRUE(turned.CanUndo);
  // The newest entry mirrors the current board, so Undo drops it and goes to the one before. With
  // two entries one step is possible; the last remaining entry is never dropped.
  const Game undone = engine.Undo();
  EXPECT_EQ(undone.Board, first_entry);  // the entry itself, not a copy
  EXPECT_EQ(engine.Board, first_entry);
  EXPECT_EQ(TestBoards::Values(*undone.Board), start_values);
  EXPECT_EQ(undone.Score, start.Score);
  EXPECT_FALSE(undone.CanUndo);
  EXPECT_EQ(engine.history.size(), 1u);

  const Game again = engine.Undo();  // nothing left to undo
  EXPECT_EQ(again.Board, first_entry);
  EXPECT_EQ(engine.history.size(), 1u);
  EXPECT_FALSE(again.CanUndo);
}

TEST_F(GameManagerTest, RestoredBoardKeepsTheMarksOfItsMoveUntilTheNextTurnResetsThem) {
  OpenGameManager engine;
  engine.Reload(TestBoards::GameOf({{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  const Game first = engine.Turn(Towards(Movement::Left));
  ASSERT_TRUE(first.Board->At(0, 0).Moved);
  // This turn clears the marks on first.Board itself. The history's copy was taken earlier, with
  // the marks still set, and that is what Undo returns.
  engine.Turn(Towards(first.AvailableMoves.front()));

  const Game undone = engine.Undo();
  const auto restored = undone.Board;
  const Item& slid = restored->At(0, 0);
  EXPECT_EQ(slid.Value, 2);
  EXPECT_TRUE(slid.Moved);
  // The 2 slid along row 0 from column 3 to column 0, so its origin is still x 3, y 0.
  EXPECT_EQ(slid.MovedOrigins[0], TestBoards::Origin(2, 3, 0));

  // The next effective turn resets that stored object in place and leaves its values.
  const TestBoards::Rows values = TestBoards::Values(*restored);
  engine.Turn(Towards(undone.AvailableMoves.front()));
  EXPECT_EQ(TestBoards::Values(*restored), values);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Item& cell = restored->At(y, x);
      EXPECT_FALSE(cell.Moved);
      EXPECT_FALSE(cell.Merged);
      // Empty cells are checked too: after the reset they hold value 0 and their own position.
      EXPECT_EQ(cell.MovedOrigins[0], TestBoards::Origin(cell.Value, x, y));
    }
  }
  EXPECT_NE(engine.Board, restored);
}

TEST_F(GameManagerTest, HistoryKeepsTheLastBoardsOfAWholeGame) {
  OpenGameManager engine;
  Game game = engine.Start(Size(4, 4));
  std::vector<TestBoards::Rows> seen{TestBoards::Values(*game.Board)};
  std::mt19937 rng(99);
  // Picking only from the available moves makes each turn effective, so seen and the history grow
  // in step until the limit. The loop condition also keeps the modulo from dividing by zero.
  while (!game.AvailableMoves.empty()) {
    game = engine.Turn(Towards(game.AvailableMoves[rng() % game.AvailableMoves.size()]));
    seen.push_back(TestBoards::Values(*game.Board));
  }
  ASSERT_GT(seen.size(), 60u);
  ASSERT_EQ(engine.history.size(), GameManager::HISTORY_LIMIT);
  // Index in seen of the oldest board still stored. The newest entry is the current board, so
  // HISTORY_LIMIT entries allow one undo fewer: with 100 boards seen and a limit of 10, undo would
  // lead from 99 back to 90.
  const std::size_t oldest = seen.size() - GameManager::HISTORY_LIMIT;
  for (std::size_t i = seen.size() - 1; i > oldest; --i) {
    game = engine.Undo();
    ASSERT_EQ(TestBoards::Values(*game.Board), seen[i - 1]) << "undo to turn " << i - 1;
  }
  EXPECT_FALSE(game.CanUndo);
}

TEST_F(GameManagerTest, ReloadPlaysOnTheGivenBoardObject) {
  OpenGameManager engine;
  engine.Start(Size(4, 4));
  engine.Turn(Towards(engine.AvailableMoves.front()));
  const Game input = TestBoards::GameOf({{2, 2}, {0, 0}});
  const Game game = engine.Reload(input);
  EXPECT_EQ(game.Board, input.Board);
  EXPECT_EQ(game.Width, 2);
  EXPECT_EQ(game.Height, 2);
  EXPECT_EQ(engine.history.size(), 1u);
  EXPECT_NE(engine.history[0], input.Board);
  EXPECT_FALSE(game.CanUndo);
  // The top row is full, yet Left and Right count as moves because its two 2s can merge. Up would
  // change nothing.
  EXPECT_EQ(game.AvailableMoves, (std::vector<Movement>{Movement::Down, Movement::Left, Movement::Right}));
}

TEST_F(GameManagerTest, ReloadWithoutABoardIsRefusedAndKeepsTheGame) {
  OpenGameManager engine;
  engine.Start(Size(4, 4));
  const auto board = engine.Board;
  // A default Game carries no board. The refusal has to come before any state changes, or the
  // running game would be lost along with the bad input.
  EXPECT_THROW(engine.Reload(Game()), std::invalid_argument);
  EXPECT_EQ(engine.Board, board);
  EXPECT_EQ(engine.history.size(), 1u);
}

TEST_F(GameManagerTest, TinyBoards) {
  OpenGameManager engine;
  // With no cells there is nowhere to spawn and nothing to move, so Start must return a lost game
  // rather than fail.
  Game game = engine.Start(Size(0, 0));
  EXPECT_TRUE(game.AvailableMoves.empty());
  EXPECT_EQ(game.State, GameState::Loss);
  game = engine.Start(Size(1, 1));  // room for one spawn only
  EXPECT_EQ(TestBoards::CountTiles(*game.Board), 1);
  // The single tile fills the board and has no neighbour to merge with, so the game is lost as
  // soon as it starts.
  EXPECT_EQ(game.State, GameState::Loss);
}

}  // namespace
