/*
 * Plays seeded games and calls the spawn step directly to pin down how new tiles appear:
 * repeatable from a seed, spread evenly over the free cells, and never on top of a tile. The
 * fixture installs a fixed seed source before each test, so the statistical checks give the same
 * counts on every run. PlayGame goes through the public turns, while the other tests call the
 * engine's inner steps on boards they prepare themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "OpenGameManager.h"
#include "SeededTest.h"
#include "TestBoards.h"

using ProjectTesselle::Board;
using ProjectTesselle::Game;
using ProjectTesselle::GameManager;
using ProjectTesselle::GameStartInput;
using ProjectTesselle::GameTurnInput;
using ProjectTesselle::Movement;

namespace {

class RandomSpawnTest : public SeededTest {};

// Returns the starting board followed by one board per turn, ending early once no move is left.
// The index wraps over the pattern, so i = 4 is Left again.
std::vector<TestBoards::Rows> PlayGame(int turns) {
  OpenGameManager engine;
  GameStartInput size;
  size.Width = 4;
  size.Height = 4;
  Game game = engine.Start(size);
  std::vector<TestBoards::Rows> boards{TestBoards::Values(*game.Board)};
  // A fixed pattern of directions, so only the spawns can make games differ.
  const std::array<Movement, 4> pattern = {Movement::Left, Movement::Up, Movement::Right, Movement::Down};
  for (int i = 0; i < turns && !game.AvailableMoves.empty(); ++i) {
    GameTurnInput input;
    input.Move = pattern[static_cast<std::size_t>(i) % pattern.size()];
    game = engine.Turn(input);
    boards.push_back(TestBoards::Values(*game.Board));
  }
  return boards;
}

TEST_F(RandomSpawnTest, FixedSeedsReplayTheSameGame) {
  UseSeeds(1234);
  const auto first = PlayGame(200);
  // The source advances as it is drawn from, so it must be installed afresh for the second game to
  // begin at the same point.
  UseSeeds(1234);
  EXPECT_EQ(PlayGame(200), first);
  UseSeeds(4321);
  EXPECT_NE(PlayGame(200), first);
}

TEST_F(RandomSpawnTest, EveryFreeCellAlikeAndAboutOneFourInTen) {
  OpenGameManager engine;
  GameStartInput size;
  size.Width = 4;
  size.Height = 4;
  engine.Start(size);
  // Each cell expects 32000 / 16 = 2000 hits and must land strictly between 1600 and 2400.
  constexpr int DRAWS = 32000;
  std::array<int, 16> per_cell{};
  int fours = 0;
  for (int i = 0; i < DRAWS; ++i) {
    engine.Fill_with_zeros_items();
    engine.Create_random_item();
    const auto tiles = GameManager::GetItemsByValue(*engine.Board, 2);
    const auto four = GameManager::GetItemsByValue(*engine.Board, 4);
    // The board was just emptied, so one tile is expected; this also keeps the four[0] lookup
    // below in range.
    ASSERT_EQ(tiles.size() + four.size(), 1u);
    const auto& p = tiles.empty() ? four[0] : tiles[0];
    ++per_cell[static_cast<std::size_t>(p.y * 4 + p.x)];
    fours += four.empty() ? 0 : 1;
  }
  for (int count : per_cell) {
    EXPECT_GT(count, DRAWS / 16 * 8 / 10);
    EXPECT_LT(count, DRAWS / 16 * 12 / 10);
  }
  EXPECT_GT(fours, DRAWS * 8 / 100);
  EXPECT_LT(fours, DRAWS * 12 / 100);
}

TEST_F(RandomSpawnTest, SpawnUsesOnlyFreeCellsAndNothingOnAFullBoard) {
  OpenGameManager engine;
  // Two rows of three; At takes row, then column. Clearing both gaps each round leaves four fixed
  // tiles plus one spawn, hence 5.
  engine.Board = std::make_shared<Board>(TestBoards::FromRows({{2, 4, 0}, {8, 0, 16}}));
  for (int i = 0; i < 200; ++i) {
    Board& board = *engine.Board;
    board.At(0, 2).Value = 0;
    board.At(1, 1).Value = 0;
    engine.Create_random_item();
    EXPECT_EQ(TestBoards::CountTiles(board), 5);
    EXPECT_EQ(board.At(0, 0).Value, 2);
    EXPECT_EQ(board.At(0, 1).Value, 4);
    EXPECT_EQ(board.At(1, 0).Value, 8);
    EXPECT_EQ(board.At(1, 2).Value, 16);
  }
  engine.Board = std::make_shared<Board>(TestBoards::FromRows({{2, 4}}));
  engine.Create_random_item();
  EXPECT_EQ(TestBoards::Values(*engine.Board), (TestBoards::Rows{{2, 4}}));
}

TEST_F(RandomSpawnTest, IsRandomTrueFollowsTheOddsAtTheEnds) {
  OpenGameManager engine;
  int zero = 0;
  int hundred = 0;
  for (int i = 0; i < 1000; ++i) {
    zero += engine.isRandomTrue(0) ? 1 : 0;
    hundred += engine.isRandomTrue(100) ? 1 : 0;
  }
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(hundred, 1000);
}

}  // namespace
