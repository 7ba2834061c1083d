/*
 * Plays games on real engines and checks what survives being saved and restored. A game is
 * exported as its list of boards, and a second engine built from that list must agree with the
 * first on board, score, moves, undo depth and later spawns. Histories that break a rule must
 * throw and leave the running game as it was. The fixture derives from SeededTest, so the engines
 * draw fixed seeds and the long games come out the same on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "SeededTest.h"
#include "TestBoards.h"
#include "engine/GameManager.h"
#include "engine/SavedGame.h"

using ProjectTesselle::Board;
using ProjectTesselle::Game;
using ProjectTesselle::GameManager;
using ProjectTesselle::GameStartInput;
using ProjectTesselle::GameTurnInput;
using ProjectTesselle::Movement;
using ProjectTesselle::SavedGame;

namespace {

class SavedGameTest : public SeededTest {
 protected:
  static GameStartInput Size(int height = 4, int width = 4) {
    GameStartInput size;
    size.Height = height;
    size.Width = width;
    return size;
  }
  // Plays up to `turns` turns of a fixed pattern of directions, skipping the ones not allowed.
  static Game Play(GameManager& engine, Game game, int turns) {
    // Turn i asks for pattern[i % 4], so turn 5 asks for Up. The index moves on even when the
    // direction is replaced below.
    const std::array<Movement, 4> pattern = {Movement::Left, Movement::Up, Movement::Right, Movement::Down};
    for (int i = 0; i < turns && !game.AvailableMoves.empty(); ++i) {
      Movement move = pattern[static_cast<std::size_t>(i) % pattern.size()];
      // Falling back to the first allowed move means each pass plays a real turn. The loop
      // condition guarantees that the list is not empty here.
      if (std::find(game.AvailableMoves.begin(), game.AvailableMoves.end(), move) == game.AvailableMoves.end())
        move = game.AvailableMoves.front();
      GameTurnInput input;
      input.Move = move;
      game = engine.Turn(input);
    }
    return game;
  }
};

TEST_F(SavedGameTest, ARestoredGameUndoesAsFarAsTheLimitAndSpawnsWhatTheOriginalWould) {
  GameManager original;
  // Enough turns to fill the history up to its limit, which the size check below confirms. A
  // shorter game would leave the limit untested.
  Game game = Play(original, original.Start(Size()), 80);
  ASSERT_FALSE(game.AvailableMoves.empty()) << "the seed must leave a game in play";
  const SavedGame saved = original.Export();
  ASSERT_EQ(saved.History.size(), GameManager::HISTORY_LIMIT);

  GameManager restored;
  Game again = restored.Restore(saved, Size());
  EXPECT_TRUE(GameManager::Board_Equals(*again.Board, *game.Board));
  EXPECT_EQ(again.Score, game.Score);
  EXPECT_EQ(again.AvailableMoves, game.AvailableMoves);
  EXPECT_TRUE(again.CanUndo);

  // The same turns on both give the same spawns, turn after turn.
  Game left = Play(original, game, 20);
  // Play chooses moves from the game passed in, so `game` and `again` must still be the current
  // state of their engines.
  Game right = Play(restored, again, 20);
  EXPECT_EQ(TestBoards::Values(*right.Board), TestBoards::Values(*left.Board));

  // Undo goes back through the stored boards and stops at the oldest.
  GameManager back;
  // A third engine is used because `restored` has already played 20 turns past the saved point.
  back.Restore(saved, Size());
  int undone = 0;
  for (Game g = back.Continue(); g.CanUndo; g = back.Undo()) ++undone;
  // The current board takes one place in the history, so n stored boards allow n - 1 undos: three
  // boards would give two.
  EXPECT_EQ(undone, static_cast<int>(GameManager::HISTORY_LIMIT) - 1);
  EXPECT_EQ(TestBoards::Values(*back.Continue().Board), TestBoards::Values(saved.History.front()));
}

TEST_F(SavedGameTest, ASavedGameThatBreaksTheRulesIsRefusedAndTheRunningGameStays) {
  const Board start = TestBoards::FromRows({{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}});
  // Left from `start`: 2 stays, the lower 2 goes to (3, 0); then a 2 in (1, 1).
  const Board turned = TestBoards::FromRows({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}});
  struct Case {
    const char* what;
    std::vector<Board> history;
  };
  // The single boards break a rule on size or tile value. The pairs begin with `start`, which is
  // valid by itself, so the step to the next board is what gets them refused.
  const std::vector<Case> cases = {
      {"no board", {}},
      {"too many boards", std::vector<Board>(GameManager::HISTORY_LIMIT + 1, start)},
      {"wrong size", {TestBoards::FromRows({{2, 0, 0}, {0, 0, 0}, {0, 0, 2}})}},
      {"not a tile", {TestBoards::FromRows({{3, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}})}},
      {"above the largest tile", {TestBoards::FromRows({{4096, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}})}},
      {"negative", {TestBoards::FromRows({{-2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}})}},
      {"the same board twice", {start, start}},
      {"a move without a spawn",
       {start, TestBoards::FromRows({{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}})}},
      {"two spawns", {start, TestBoards::FromRows({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 4, 0}, {2, 0, 0, 0}})}},
      {"an 8 spawned", {start, TestBoards::FromRows({{2, 0, 0, 0}, {0, 8, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}})}},
      {"no move leads there", {start, TestBoards::FromRows({{4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 2, 0}})}},
      {"a good step, then a bad one", {start, turned, start}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager engine;
    const Game running = engine.Start(Size());
    // Values copies the numbers out, so nothing the engine does later can change this baseline.
    const auto before = TestBoards::Values(*running.Board);
    SavedGame saved;
    saved.History = c.history;
    EXPECT_THROW(engine.Restore(saved, Size()), std::invalid_argument);
    EXPECT_EQ(TestBoards::Values(*engine.Continue().Board), before);
  }

  // The counterpart to the refused cases: the same `start` with a proper turn after it is
  // accepted, and two boards are enough for one undo.
  GameManager engine;
  SavedGame good;
  good.History = {start, turned};
  const Game game = engine.Restore(good, Size());
  EXPECT_EQ(TestBoards::Values(*game.Board), TestBoards::Values(turned));
  EXPECT_TRUE(game.CanUndo);
}

TEST_F(SavedGameTest, IsTurnOfKnowsMergesAndSpawnsOfFour) {
  // Right: the two 2s merge into a 4 at (0, 3); a 4 comes in at (3, 0).
  EXPECT_TRUE(GameManager::IsTurnOf(TestBoards::FromRows({{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}),
                                    TestBoards::FromRows({{0, 0, 0, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0}})));
  // An 8 where the merged 4 must be is no spawn.
  EXPECT_FALSE(GameManager::IsTurnOf(TestBoards::FromRows({{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}),
                                     TestBoards::FromRows({{0, 0, 0, 8}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})));
  // No turn changes the size of a board, so a 2x2 and a 3x3 board give false, not an exception.
  EXPECT_FALSE(GameManager::IsTurnOf(TestBoards::FromRows({{2, 0}, {0, 0}}),
                                     TestBoards::FromRows({{2, 0, 0}, {2, 0, 0}, {0, 0, 0}})));
}

}  // namespace
