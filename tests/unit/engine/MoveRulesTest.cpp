/*
 * Checks the rules for sliding and merging at three levels: whole moves on hand-written lines, one
 * step between two cells, and random boards compared with separately written reference results.
 * Whole moves bypass Turn: a test puts a board and a direction into the engine and calls
 * Move_Items, so no random tile appears and the result can be compared exactly. One reference
 * compacts each line in one go and yields values only. The other repeats the one-cell pass until
 * nothing changes and also settles flags and origins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "OpenGameManager.h"
#include "TestBoards.h"

using ProjectTesselle::Board;
using ProjectTesselle::GameManager;
using ProjectTesselle::Item;
using ProjectTesselle::ItemOrigin;
using ProjectTesselle::Movement;
using ProjectTesselle::OriginList;

namespace {

// One line of a 4 by 4 board, written in board order (index 0 is row 0 for Up/Down, column 0 for
// Left/Right). The line is placed at row 2 (Left/Right) or column 2 (Up/Down); the rest is free.
// Marks per cell: '.' free, 's' stayed, 'm' slid here, 'M' merged here.
// Origins: (value, index along the line) of each start, for the cells that hold a tile.
using Line = std::array<int, 4>;
using LineOrigins = std::vector<std::pair<int, int>>;

struct WholeMoveCase {
  std::string name;
  Line input;
  Movement move;
  Line output;
  std::string marks;
  // Entry i belongs to output cell i and stays empty for a free cell. After a merge the tile that
  // moved in comes first and the one it joined second: with {2, 2, ...} moving Left, cell 0 holds
  // {2, 1} and then {2, 0}.
  std::array<LineOrigins, 4> origins;
};

void PrintTo(const WholeMoveCase& c, std::ostream* os) { *os << c.name; }

// Neither the first nor the last line, so there are free lines on both sides in which a stray tile
// or mark would show.
constexpr int LINE = 2;

bool Vertical(Movement move) { return move == Movement::Up || move == Movement::Down; }

Item& Cell(Board& board, Movement move, int i) { return Vertical(move) ? board.At(i, LINE) : board.At(LINE, i); }

// Origin takes x before y, so the fixed column comes first for vertical moves. A tile {2, 3} moved
// Up becomes Origin(2, 2, 3), and moved Left it becomes Origin(2, 3, 2).
ItemOrigin LineOrigin(Movement move, std::pair<int, int> start) {
  return Vertical(move) ? TestBoards::Origin(start.first, LINE, start.second)
                        : TestBoards::Origin(start.first, start.second, LINE);
}

const std::vector<WholeMoveCase>& WholeMoveCases() {
  using M = Movement;
  // Three equal tiles merge on the side they move towards: {2, 2, 2, 0} gives {4, 2, 0, 0} to the
  // Left but {0, 0, 2, 4} to the Right. In {4, 4, 8, 0} the new 8 must not take in the old one, so
  // the result is {8, 8, 0, 0} and not 16.
  static const std::vector<WholeMoveCase> cases = {
      {"FourEqualBecomeTwoMerged", {2, 2, 2, 2}, M::Left, {4, 4, 0, 0}, "MM..", {{{{2, 1}, {2, 0}}, {{2, 3}, {2, 2}}}}},
      {"ThreeEqualNearSideMerge", {2, 2, 2, 0}, M::Left, {4, 2, 0, 0}, "Mm..", {{{{2, 1}, {2, 0}}, {{2, 2}}}}},
      {"ThreeEqualAfterGap", {0, 2, 2, 2}, M::Left, {4, 2, 0, 0}, "Mm..", {{{{2, 2}, {2, 1}}, {{2, 3}}}}},
      {"ThreeEqualRight", {2, 2, 2, 0}, M::Right, {0, 0, 2, 4}, "..mM", {{{}, {}, {{2, 0}}, {{2, 1}, {2, 2}}}}},
      {"MergedTileDoesNotMergeAgain", {4, 4, 8, 0}, M::Left, {8, 8, 0, 0}, "Mm..", {{{{4, 1}, {4, 0}}, {{8, 2}}}}},
      {"MergeAcrossGap", {2, 0, 0, 2}, M::Left, {4, 0, 0, 0}, "M...", {{{{2, 3}, {2, 0}}}}},
      {"MergeMakesMax", {1024, 1024, 0, 0}, M::Left, {2048, 0, 0, 0}, "M...", {{{{1024, 1}, {1024, 0}}}}},
      {"MaxTilesStaySideBySide", {2048, 2048, 0, 0}, M::Left, {2048, 2048, 0, 0}, "ss..", {{{{2048, 0}}, {{2048, 1}}}}},
      {"MaxTilesSlideButDoNotMerge",
       {2048, 2048, 0, 0},
       M::Right,
       {0, 0, 2048, 2048},
       "..mm",
       {{{}, {}, {{2048, 0}}, {{2048, 1}}}}},
      {"BlockedLineStays", {2, 4, 8, 16}, M::Left, {2, 4, 8, 16}, "ssss", {{{{2, 0}}, {{4, 1}}, {{8, 2}}, {{16, 3}}}}},
      {"LoneTileSlidesAllTheWay", {0, 0, 0, 2}, M::Left, {2, 0, 0, 0}, "m...", {{{{2, 3}}}}},
      {"SlideThenMerge", {4, 0, 4, 4}, M::Left, {8, 4, 0, 0}, "Mm..", {{{{4, 2}, {4, 0}}, {{4, 3}}}}},
      {"TwoPairsRight", {2, 2, 4, 4}, M::Right, {0, 0, 4, 8}, "..MM", {{{}, {}, {{2, 0}, {2, 1}}, {{4, 2}, {4, 3}}}}},
      {"UnequalNeighbours", {2, 4, 0, 0}, M::Right, {0, 0, 2, 4}, "..mm", {{{}, {}, {{2, 0}}, {{4, 1}}}}},
      {"UpFourEqual", {2, 2, 2, 2}, M::Up, {4, 4, 0, 0}, "MM..", {{{{2, 1}, {2, 0}}, {{2, 3}, {2, 2}}}}},
      {"UpThreeEqualAfterGap", {0, 2, 2, 2}, M::Up, {4, 2, 0, 0}, "Mm..", {{{{2, 2}, {2, 1}}, {{2, 3}}}}},
      {"UpMergedTileDoesNotMergeAgain", {4, 4, 8, 0}, M::Up, {8, 8, 0, 0}, "Mm..", {{{{4, 1}, {4, 0}}, {{8, 2}}}}},
      {"UpMaxTilesStay", {2048, 2048, 0, 0}, M::Up, {2048, 2048, 0, 0}, "ss..", {{{{2048, 0}}, {{2048, 1}}}}},
      {"DownThreeEqual", {2, 2, 2, 0}, M::Down, {0, 0, 2, 4}, "..mM", {{{}, {}, {{2, 0}}, {{2, 1}, {2, 2}}}}},
      {"DownMergeAcrossGap", {2, 0, 0, 2}, M::Down, {0, 0, 0, 4}, "...M", {{{}, {}, {}, {{2, 0}, {2, 3}}}}},
      {"DownBlockedStays", {16, 8, 4, 2}, M::Down, {16, 8, 4, 2}, "ssss", {{{{16, 0}}, {{8, 1}}, {{4, 2}}, {{2, 3}}}}},
  };
  return cases;
}

// Seen as passes of one cell, {2, 2, 2, 2} moving Left first becomes {4, 2, 2, 0}. The 4 is now
// marked Merged and blocks the next 2, so the second pass joins the other pair and gives {4, 4, 0,
// 0}.
class WholeMoveTest : public ::testing::TestWithParam<WholeMoveCase> {};

// The whole move as a turn performs it, on the engine's own board.
TEST_P(WholeMoveTest, LeavesValuesMarksAndOrigins) {
  const WholeMoveCase& c = GetParam();
  Board start(4, 4);
  // An Item made from a value alone has no origins set. Move_Items must fill them in itself, even
  // for tiles that stay where they are.
  for (int i = 0; i < 4; ++i) Cell(start, c.move, i) = Item(c.input[i]);

  OpenGameManager engine;
  engine.Board = std::make_shared<Board>(start);
  // Move_Items without arguments takes its direction from this field, so it has to be set before
  // the call.
  engine.LastMove = c.move;
  engine.Move_Items();
  // Bound only after the move, so it refers to whichever board object the engine holds by then.
  Board& result = *engine.Board;

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const Item& cell = Cell(result, c.move, i);
    EXPECT_EQ(cell.Value, c.output[i]);
    const char mark = c.marks[static_cast<std::size_t>(i)];
    // A merged tile counts as moved too, even when it is the near tile that stayed in its cell, as
    // cell 0 does in MergeAcrossGap.
    EXPECT_EQ(cell.Moved, mark == 'm' || mark == 'M');
    EXPECT_EQ(cell.Merged, mark == 'M');
    // Origins of free cells are left out here; the comparison with repeated passes at the end
    // covers them.
    if (mark == '.') continue;
    std::vector<ItemOrigin> expected;
    for (auto start_pos : c.origins[static_cast<std::size_t>(i)]) expected.push_back(LineOrigin(c.move, start_pos));
    EXPECT_EQ(std::vector<ItemOrigin>(cell.MovedOrigins.begin(), cell.MovedOrigins.end()), expected);
  }
  // Nothing outside the line gains a tile or a mark.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The line itself was checked above. For a vertical move it is a column, so x decides,
      // otherwise y.
      if ((Vertical(c.move) ? x : y) == LINE) continue;
      EXPECT_EQ(result.At(y, x).Value, 0);
      EXPECT_FALSE(result.At(y, x).Moved);
      EXPECT_FALSE(result.At(y, x).Merged);
    }
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Lines, WholeMoveTest, ::testing::ValuesIn(WholeMoveCases()),
                         [](const auto& info) { return info.param.name; });

// Move(from, to): one tile, one step.
struct StepCase {
  std::string name;
  Item from;
  Item to;
  // Zero here for a source that held a tile is also how the test knows that the step takes place.
  int from_after;
  int to_after;
  bool to_merged;
  bool to_moved;
  std::vector<ItemOrigin> to_origins;  // checked when the step happens
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// The starting cells of A and B differ, so the expected {A, B} after a merge fixes the order:
// source first, then target.
const ItemOrigin A = TestBoards::Origin(2, 1, 0);
const ItemOrigin B = TestBoards::Origin(2, 0, 0);
const ItemOrigin C = TestBoards::Origin(2048, 0, 0);

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, SlidesMergesOrLeaves) {
  // A copy, since Move changes both cells and the parameter is const.
  StepCase c = GetParam();
  const Item to_before = c.to;
  // An empty source also ends at 0, so the second condition is needed to keep
  // FreeSourceDoesNothing out.
  const bool happens = c.from_after == 0 && c.from.Value != 0;
  GameManager::Move(c.from, c.to);
  EXPECT_EQ(c.from.Value, c.from_after);
  EXPECT_EQ(c.to.Value, c.to_after);
  EXPECT_EQ(c.to.Merged, c.to_merged);
  EXPECT_EQ(c.to.Moved, c.to_moved);
  if (happens) {
    // The cell left behind must lose its marks, or it would still look merged to a tile entering
    // it in a later pass.
    EXPECT_FALSE(c.from.Merged);
    EXPECT_FALSE(c.from.Moved);
    EXPECT_TRUE(c.to.MovedOrigins.IsSet());
    EXPECT_EQ(std::vector<ItemOrigin>(c.to.MovedOrigins.begin(), c.to.MovedOrigins.end()), c.to_origins);
  } else {
    // A refused step must not touch the target's origins, or the tile would seem to come from
    // somewhere else.
    EXPECT_EQ(c.to.MovedOrigins, to_before.MovedOrigins);
  }
}

// A Merged flag on either cell is enough to refuse a merge. Missing origins do not stop a step:
// the target then ends up with what there is, so a source without any merged into a cell with {B}
// leaves {B}. A negative value does not even slide into a free cell.
INSTANTIATE_TEST_SUITE_P(
    Cells, StepTest,
    ::testing::Values(
        StepCase{
            "FreeSourceDoesNothing", Item(0, false, false, {A}), Item(0, false, false, {B}), 0, 0, false, false, {}},
        StepCase{"Slide", Item(2, false, false, {A}), Item(0, false, false, {B}), 0, 2, false, true, {A}},
        StepCase{"Merge", Item(2, false, false, {A}), Item(2, false, false, {B}), 0, 4, true, true, {A, B}},
        StepCase{"MergedSourceBlocks", Item(2, true, true, {A}), Item(2, false, false, {B}), 2, 2, false, false, {}},
        StepCase{"MergedTargetBlocks", Item(2, false, false, {A}), Item(2, true, true, {B}), 2, 2, true, true, {}},
        StepCase{"UnequalStays", Item(2, false, false, {A}), Item(4, false, false, {B}), 2, 4, false, false, {}},
        StepCase{"MaxNeverMerges",
                 Item(2048, false, false, {C}),
                 Item(2048, false, false, {C}),
                 2048,
                 2048,
                 false,
                 false,
                 {}},
        StepCase{
            "NegativeValueStays", Item(-2, false, false, {A}), Item(0, false, false, {B}), -2, 0, false, false, {}},
        // Emptied origins (the screen clears them after animating): no crash, fewer origins.
        StepCase{"SlideWithEmptiedOrigins",
                 Item(2, false, false, OriginList(std::span<const ItemOrigin>())),
                 Item(0),
                 0,
                 2,
                 false,
                 true,
                 {}},
        StepCase{"MergeWithUnsetOrigins", Item(2), Item(2, false, false, {B}), 0, 4, true, true, {B}}),
    [](const auto& info) { return info.param.name; });

TEST(StepTest, SameCellIsLeftAlone) {
  Item cell(2, false, false, {A});
  // A cell compared with itself looks like an equal pair. Treated as a merge it would be doubled
  // and then emptied as the source, losing the tile.
  GameManager::Move(cell, cell);
  EXPECT_EQ(cell.Value, 2);
  EXPECT_FALSE(cell.Merged);
}

// The familiar result, computed line by line without passes, to check the passes against.
std::vector<int> CompactLine(const std::vector<int>& line) {
  // Dropping the gaps first makes tiles neighbours whenever only free cells lie between them.
  std::vector<int> tiles;
  for (int v : line)
    if (v != 0) tiles.push_back(v);
  std::vector<int> out;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Index 0 is the side the tiles move towards, so pairs form from there: {2, 2, 2, 0} gives 4,
    // 2. The last condition keeps two tiles at MAX apart.
    if (i + 1 < tiles.size() && tiles[i] == tiles[i + 1] && tiles[i] < GameManager::MAX) {
      out.push_back(tiles[i] * 2);
      // Skips the partner just used. As pairs are sought among the input tiles and not in out, a
      // merged tile cannot merge again.
      ++i;
    } else {
      out.push_back(tiles[i]);
    }
  }
  // Fills the freed cells with zeros, so that the result can be written back over the whole line.
  out.resize(line.size(), 0);
  return out;
}

TestBoards::Rows ExpectedAfter(const TestBoards::Rows& rows, Movement move) {
  const int h = static_cast<int>(rows.size());
  // Needs at least one row; the random boards below have one or more.
  const int w = static_cast<int>(rows[0].size());
  TestBoards::Rows out = rows;
  const bool vertical = Vertical(move);
  const bool towards_end = move == Movement::Right || move == Movement::Down;
  for (int line = 0; line < (vertical ? w : h); ++line) {
    const int length = vertical ? h : w;
    // Returns a reference, so the same mapping serves for reading the line and for writing it
    // back.
    auto at = [&](TestBoards::Rows& r, int i) -> int& {
      // For Right and Down the line is read from its end: with length 4, i = 0 is position 3.
      // CompactLine can then treat index 0 as the near side for each direction.
      const int pos = towards_end ? length - 1 - i : i;
      return vertical ? r[pos][line] : r[line][pos];
    };
    std::vector<int> values;
    for (int i = 0; i < length; ++i) values.push_back(at(out, i));
    values = CompactLine(values);
    for (int i = 0; i < length; ++i) at(out, i) = values[static_cast<std::size_t>(i)];
  }
  return out;
}

// Random boards of several sizes (larger ones keep their cells off the inline block).
TEST(WholeMoveProperty, MatchesLineByLineResultAndAvailableMoves) {
  std::mt19937 rng(2024);
  // The three zeros leave gaps in most boards, 1024 can merge into the largest tile, and 2048 may
  // slide but not merge.
  const std::array<int, 8> pool = {0, 0, 0, 2, 2, 4, 1024, 2048};
  for (int round = 0; round < 400; ++round) {
    // Sizes run from 1 to 6, so single cells and single lines occur as well.
    const int h = 1 + static_cast<int>(rng() % 6);
    const int w = 1 + static_cast<int>(rng() % 6);
    TestBoards::Rows rows(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w)));
    for (auto& row : rows)
      for (int& v : row) v = pool[rng() % pool.size()];
    const Board board = TestBoards::FromRows(rows);
    const std::vector<Movement> available = GameManager::Calc_available_moves(board);
    for (Movement move : {Movement::Up, Movement::Down, Movement::Left, Movement::Right}) {
      SCOPED_TRACE("round " + std::to_string(round) + " move " + std::to_string(static_cast<int>(move)));
      OpenGameManager engine;
      // Each direction gets a fresh copy, because Move_Items changes what the engine holds.
      engine.Board = std::make_shared<Board>(board);
      engine.LastMove = move;
      engine.Move_Items();
      const TestBoards::Rows expected = ExpectedAfter(rows, move);
      ASSERT_EQ(TestBoards::Values(*engine.Board), expected);
      const bool listed = std::find(available.begin(), available.end(), move) != available.end();
      // A direction must be offered exactly when the move changes a value, which ties
      // Calc_available_moves to the reference as well.
      EXPECT_EQ(listed, expected != rows);
    }
  }
}

}  // namespace

namespace {

// The step-by-step definitions, built only from the static operations: per direction one pass on
// a reset copy compared with that copy; and the whole move as clone, pass, compare until equal.
std::vector<Movement> AvailableByPasses(const Board& board) {
  // The board is const and may carry old marks, so the resets need a copy to work on. Without them
  // a leftover Merged flag would block a merge and hide a direction.
  Board reference = GameManager::Board_Clone(board);
  GameManager::Board_ResetStates(reference);
  GameManager::Board_ResetOrigins(reference);
  std::vector<Movement> moves;
  for (Movement move : {Movement::Up, Movement::Down, Movement::Left, Movement::Right}) {
    // One pass is enough: if no tile can take a single step, further passes start from the same
    // position and change nothing either.
    if (!GameManager::Board_Equals(GameManager::Move_Items(reference, move), reference)) moves.push_back(move);
  }
  return moves;
}

Board WholeMoveByPasses(Board board, Movement move) {
  // Marks are cleared once, before the loop, and not between passes. The Merged flag has to last
  // through the whole move, or {4, 4, 8, 0} would go on to 16.
  GameManager::Board_ResetStates(board);
  GameManager::Board_ResetOrigins(board);
  while (true) {
    const Board before = GameManager::Board_Clone(board);
    board = GameManager::Move_Items(board, move);
    // The comparison looks at values only. The loop ends because each pass that changes something
    // brings a tile nearer to the edge or leaves one tile fewer.
    if (GameManager::Board_Equals(board, before)) return board;
  }
}

TEST(StepByStepEquivalence, AvailableMovesAndWholeMoveMatchTheirDefinitions) {
  std::mt19937 rng(77);
  // 3 and -4 do not come up in ordinary play, but the engine and the definition must agree on them
  // too.
  const std::array<int, 10> pool = {0, 0, 2, 2, 4, 8, 2048, 1024, 3, -4};
  for (int round = 0; round < 500; ++round) {
    const int h = 1 + static_cast<int>(rng() % 5);
    const int w = 1 + static_cast<int>(rng() % 5);
    Board board(h, w);
    for (Item& cell : board.Cells()) {
      // Stale marks and origins of every kind, as a snapshot may hand back.
      cell.Value = pool[rng() % pool.size()];
      cell.Merged = rng() % 3 == 0;
      cell.Moved = rng() % 2 == 0;
      // The other half of the cells keeps unset origins, so both states reach the code under test.
      if (rng() % 2 == 0) cell.MovedOrigins = OriginList{TestBoards::Origin(static_cast<int>(rng() % 8), 0, 0)};
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(GameManager::Calc_available_moves(board), AvailableByPasses(board));
    for (Movement move : {Movement::Up, Movement::Down, Movement::Left, Movement::Right}) {
      OpenGameManager engine;
      engine.Board = std::make_shared<Board>(board);
      engine.LastMove = move;
      engine.Move_Items();
      // Starts from the same marked board as the engine, so the engine's move has to clear stale
      // marks by itself to match.
      const Board expected = WholeMoveByPasses(board, move);
      for (std::size_t i = 0; i < expected.Cells().size(); ++i) {
        const Item& got = engine.Board->Cells()[i];
        const Item& want = expected.Cells()[i];
        ASSERT_EQ(got.Value, want.Value) << "cell " << i;
        ASSERT_EQ(got.Merged, want.Merged) << "cell " << i;
        ASSERT_EQ(got.Moved, want.Moved) << "cell " << i;
        // Free cells are compared as well, so the origins a tile leaves behind in its old cell
        // must also match.
        ASSERT_EQ(got.MovedOrigins, want.MovedOrigins) << "cell " << i;
      }
    }
  }
}

}  // namespace
