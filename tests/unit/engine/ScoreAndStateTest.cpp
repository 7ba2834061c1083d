/*
 * Checks the engine's lookup tables, the score summed from them, and the state reported after
 * loading, playing and undoing. The table and score tests need no seeds and use a const engine;
 * the state tests spawn tiles, so they run on the seeded fixture. Scores are compared exactly
 * where no spawn is involved and as a lower bound where one is.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "OpenGameManager.h"
#include "SeededTest.h"
#include "TestBoards.h"

using ProjectTesselle::Game;
using ProjectTesselle::GameState;
using ProjectTesselle::GameTurnInput;
using ProjectTesselle::Movement;

namespace {

TEST(TablesTest, ScoreAndTileIndexOfEveryTileValue) {
  const OpenGameManager engine;
  const int tiles[] = {0, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
  // A tile of 2^n scores (n - 1) * 2^n: 8 is 2^3 and gives 2 * 8 = 16, and 2048 gives 10 * 2048 =
  // 20480. The index table holds n itself, with 0 for the empty cell.
  const int scores[] = {0, 0, 4, 16, 48, 128, 320, 768, 1792, 4096, 9216, 20480};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(engine.score_values[static_cast<std::size_t>(tiles[i])], scores[i]) << tiles[i];
    EXPECT_EQ(engine.values[static_cast<std::size_t>(tiles[i])], i) << tiles[i];
  }
  // Counting over the whole table catches stray entries between tile values, which the loop above
  // does not look at.
  int nonzero = 0;
  for (std::size_t v = 0; v < engine.values.size(); ++v) nonzero += engine.values[v] != 0 ? 1 : 0;
  EXPECT_EQ(nonzero, 11);  // every other index holds 0
}

TEST(TablesTest, ToTileIndexIsZeroForAnythingButATileValue) {
  const OpenGameManager engine;
  // Covers a gap between tiles (3), the first value past the largest tile (2049), negatives and
  // both int limits, so the value must be range-checked before it is used as an index.
  const std::vector<std::pair<int, int>> cases = {{0, 0},    {2, 1},  {4, 2},    {2048, 11},   {3, 0},
                                                  {2049, 0}, {-5, 0}, {5000, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
  for (auto [value, index] : cases) EXPECT_EQ(engine.ToTileIndex(value), index) << value;
}

TEST(ScoreTest, SumsTheCellsAndIgnoresValuesOutsideTheTable) {
  const OpenGameManager engine;
  // 16 + 4 + 0 + 0: a 2 is worth nothing, as it was spawned and not merged.
  EXPECT_EQ(engine.Calc_score(TestBoards::FromRows({{8, 4}, {2, 0}})), 20);
  EXPECT_EQ(engine.Calc_score(TestBoards::FromRows({{2048, 2048}})), 40960);
  EXPECT_EQ(engine.Calc_score(TestBoards::FromRows({{-5, 5000}, {3, 4}})), 4);  // a damaged board
}

class StateTest : public SeededTest {};

struct StateCase {
  const char* name;
  TestBoards::Rows rows;
  GameState state;
  bool can_move;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class StateCaseTest : public StateTest, public ::testing::WithParamInterface<StateCase> {};

// The largest tile decides first: it means Won whether or not a move remains. Without it, a board
// with no move is a Loss, and otherwise the game is Playing.
TEST_P(StateCaseTest, WonBeforePlayingBeforeLoss) {
  const StateCase& c = GetParam();
  OpenGameManager engine;
  const Game game = engine.Reload(TestBoards::GameOf(c.rows));
  EXPECT_EQ(game.State, c.state);
  EXPECT_EQ(!game.AvailableMoves.empty(), c.can_move);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. The stuck boards alternate 2 and 4, leaving no gap and no equal neighbours.
INSTANTIATE_TEST_SUITE_P(Boards, StateCaseTest,
                         ::testing::Values(StateCase{"Playing", {{2, 0}, {0, 0}}, GameState::Playing, true},
                                           StateCase{"FullStuckIsLoss",
                                                     {{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}},
                                                     GameState::Loss,
                                                     false},
                                           StateCase{"FullStuckWithMaxIsWon",
                                                     {{2048, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}},
                                                     GameState::Won,
                                                     false},
                                           StateCase{"MaxWithMovesIsWon", {{2048, 0}, {0, 0}}, GameState::Won, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateTest, MergingToMaxWinsFromThatTurnOnEvenOnAFullBoard) {
  OpenGameManager engine;
  // Only the 1024 pair can move; once merged the board has one free cell for the spawn.
  Game game = engine.Reload(TestBoards::GameOf({{1024, 1024, 4, 2}, {4, 2, 8, 4}, {2, 4, 2, 8}, {4, 2, 4, 2}}));
  EXPECT_EQ(game.State, GameState::Playing);
  GameTurnInput left;
  left.Move = Movement::Left;
  game = engine.Turn(left);
  EXPECT_EQ(game.Board->At(0, 0).Value, 2048);
  // The top row became 2048, 4, 2 and a gap, which the spawn filled.
  EXPECT_EQ(TestBoards::CountTiles(*game.Board), 16);
  EXPECT_EQ(game.State, GameState::Won);
  // A spawned 2 pairs with the 2 beside it and a spawned 4 with the 4 below it, so a move exists
  // here whichever tile came.
  for (Movement move : {Movement::Up, Movement::Down, Movement::Left, Movement::Right}) {
    GameTurnInput input;
    input.Move = move;
    EXPECT_EQ(engine.Turn(input).State, GameState::Won);  // the engine still plays, and stays won
  }
}

TEST_F(StateTest, UndoRestoresTheEarlierScoreAndState) {
  OpenGameManager engine;
  const Game start = engine.Reload(TestBoards::GameOf({{1024, 1024}, {0, 0}}));
  GameTurnInput left;
  left.Move = Movement::Left;
  const Game won = engine.Turn(left);
  EXPECT_EQ(won.State, GameState::Won);
  // A lower bound, because the tile spawned in the same turn may be a 4, which adds 4 points.
  EXPECT_GE(won.Score, 20480);
  const Game undone = engine.Undo();
  EXPECT_EQ(undone.State, GameState::Playing);
  EXPECT_EQ(undone.Score, start.Score);
  EXPECT_EQ(undone.Score, 2 * 9216);
}

}  // namespace
