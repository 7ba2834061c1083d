/*
 * Checks the static board operations of GameManager, which need no engine: resetting marks,
 * cloning, comparing, finding values, listing the moves that change something, and moving every
 * tile by one cell. Boards are written as rows of values, and where an operation must not touch
 * its input the board is compared with a copy taken before the call. The last two tests cover the
 * limits that Board and OriginList enforce themselves.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "TestBoards.h"

using ProjectTesselle::Board;
using ProjectTesselle::GameManager;
using ProjectTesselle::Item;
using ProjectTesselle::ItemOrigin;
using ProjectTesselle::Movement;
using ProjectTesselle::OriginList;
using Point = GameManager::Point;

namespace {

// A board whose cells carry flags and origins left over from an earlier move.
Board Marked(const TestBoards::Rows& rows) {
  Board board = TestBoards::Ready(rows);
  for (Item& cell : board.Cells()) {
    // Merged goes on tiles only, but Moved on free cells as well, so a reset that skipped free
    // cells would show.
    cell.Merged = cell.Value != 0;
    cell.Moved = true;
  }
  return board;
}

void ExpectSameCells(const Board& a, const Board& b) {
  // A failed ASSERT leaves only this helper, not the calling test. The sizes come first because
  // the loops index b by the size of a.
  ASSERT_EQ(a.Height(), b.Height());
  ASSERT_EQ(a.Width(), b.Width());
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      EXPECT_EQ(a.At(y, x).Value, b.At(y, x).Value);
      EXPECT_EQ(a.At(y, x).Merged, b.At(y, x).Merged);
      EXPECT_EQ(a.At(y, x).Moved, b.At(y, x).Moved);
      EXPECT_EQ(a.At(y, x).MovedOrigins, b.At(y, x).MovedOrigins);
    }
  }
}

TEST(BoardResetTest, StatesThenOriginsLeaveEveryCellAtRestOnItself) {
  Board board = Marked({{2, 0}, {4, 8}});
  GameManager::Board_ResetStates(board);
  for (const Item& cell : board.Cells()) {
    EXPECT_FALSE(cell.Merged);
    // Moved outlives the first reset; Board_ResetOrigins clears it, so a cell is at rest only
    // after both calls.
    EXPECT_TRUE(cell.Moved);
  }
  GameManager::Board_ResetOrigins(board);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      const Item& cell = board.At(y, x);
      EXPECT_FALSE(cell.Moved);
      ASSERT_EQ(cell.MovedOrigins.size(), 1u);
      // Origin takes x before y while At takes y before x: the 4 in row 1, column 0 gets Origin(4,
      // 0, 1). Free cells get an origin too, with value 0.
      EXPECT_EQ(cell.MovedOrigins[0], TestBoards::Origin(cell.Value, x, y));
    }
  }
}

TEST(BoardCloneTest, CopiesCellsAndKeepsOriginsIndependentOfLaterReplacement) {
  Board src = Marked({{2, 4}, {0, 2048}});
  Board copy = GameManager::Board_Clone(src);
  ExpectSameCells(copy, src);

  // The copy has cells of its own: changing one board leaves the other as it was.
  src.At(0, 0).Value = 16;
  src.At(0, 0).MovedOrigins = OriginList{TestBoards::Origin(16, 1, 1)};
  EXPECT_EQ(copy.At(0, 0).Value, 2);
  EXPECT_EQ(copy.At(0, 0).MovedOrigins, OriginList{TestBoards::Origin(2, 0, 0)});
}

TEST(BoardEqualsTest, ComparesValuesOnlyWithinTheFirstBoard) {
  const Board plain = TestBoards::FromRows({{2, 4}, {0, 8}});
  // Flags and origins differ between these two boards, yet they count as equal because the values
  // match.
  EXPECT_TRUE(GameManager::Board_Equals(plain, Marked({{2, 4}, {0, 8}})));
  EXPECT_FALSE(GameManager::Board_Equals(plain, TestBoards::FromRows({{2, 4}, {0, 16}})));
  // The size comes from the first board: a larger second board is compared on that area only,
  // a smaller one cannot be equal (and is not read past its end).
  EXPECT_TRUE(GameManager::Board_Equals(plain, TestBoards::FromRows({{2, 4, 9}, {0, 8, 9}, {9, 9, 9}})));
  EXPECT_FALSE(GameManager::Board_Equals(plain, TestBoards::FromRows({{2, 4}})));
  EXPECT_TRUE(GameManager::Board_Equals(Board(), Board()));
}

TEST(GetItemsByValueTest, ListsPositionsRowByRow) {
  const Board board = TestBoards::FromRows({{2, 0, 2}, {4, 2, 0}});
  // A Point is (row, column), the opposite order to an origin. The second 2 in the first row is
  // therefore {0, 2}.
  EXPECT_EQ(GameManager::GetItemsByValue(board, 2), (std::vector<Point>{{0, 0}, {0, 2}, {1, 1}}));
  EXPECT_EQ(GameManager::GetItemsByValue(board, 0), (std::vector<Point>{{0, 1}, {1, 2}}));
  EXPECT_TRUE(GameManager::GetItemsByValue(TestBoards::FromRows({{2, 4}, {8, 16}}), 0).empty());

  // A board made from a size alone starts with free cells throughout, so each position is listed;
  // i = 6 gives (1, 2).
  const std::vector<Point> all = GameManager::GetItemsByValue(Board(4, 4), 0);
  ASSERT_EQ(all.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], Point(i / 4, i % 4));
}

struct AvailableCase {
  const char* name;
  TestBoards::Rows rows;
  std::vector<Movement> expected;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the case.
void PrintTo(const AvailableCase& c, std::ostream* os) { *os << c.name; }

// These cases run under the suite name Boards/AvailableMovesTest, so the plain test of the same
// name further down does not clash with them.
class AvailableMovesTest : public ::testing::TestWithParam<AvailableCase> {};

TEST_P(AvailableMovesTest, ListsChangingDirectionsInOrderUpDownLeftRight) {
  const AvailableCase& c = GetParam();
  EXPECT_EQ(GameManager::Calc_available_moves(TestBoards::FromRows(c.rows)), c.expected);
}

using M = Movement;
// A direction counts only if it changes a value. In MaxPairAloneOnlySlides the two 2048 tiles
// cannot merge, so Left does nothing and Right shifts them into the free cells; without free
// cells, as in MaxPairFull, no direction is left.
INSTANTIATE_TEST_SUITE_P(
    Boards, AvailableMovesTest,
    ::testing::Values(
        AvailableCase{"EmptyBoard", {{0, 0}, {0, 0}}, {}},
        AvailableCase{"AllFour", {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}}, {M::Up, M::Down, M::Left, M::Right}},
        AvailableCase{"CornerTile", {{2, 0}, {0, 0}}, {M::Down, M::Right}},
        AvailableCase{"FullWithoutEqualNeighbours", {{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}, {}},
        AvailableCase{"FullRowMerge", {{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 8, 8}, {4, 2, 4, 2}}, {M::Left, M::Right}},
        AvailableCase{"FullColumnMerge", {{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 8, 4}, {4, 2, 8, 2}}, {M::Up, M::Down}},
        AvailableCase{"MaxPairAloneOnlySlides", {{2048, 2048, 0, 0}}, {M::Right}},
        AvailableCase{"MaxPairFull", {{2048, 2048}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AvailableMovesTest, StaleMergedFlagsDoNotBlockAndTheBoardIsLeftAlone) {
  // Both 2s carry a Merged flag here, which would stop them from merging in a single step. The
  // calculation has to disregard it to find Left and Right.
  const Board board = Marked({{2, 2}, {4, 8}});
  const Board before = board;
  EXPECT_EQ(GameManager::Calc_available_moves(board), (std::vector<Movement>{M::Left, M::Right}));
  ExpectSameCells(board, before);
}

TEST(MoveItemsPassTest, WorksOnACopyAndMovesEachTileOneCell) {
  const Board board = TestBoards::Ready({{0, 0, 2, 2}, {2, 0, 0, 0}});
  const Board before = board;
  // One pass works from the side the tiles move towards. The 2 in column 2 steps to column 1, then
  // the 2 in column 3 enters the cell just freed; the pair merges only in a later pass.
  const Board after = GameManager::Move_Items(board, Movement::Left);
  ExpectSameCells(board, before);
  EXPECT_EQ(TestBoards::Values(after), (TestBoards::Rows{{0, 2, 2, 0}, {2, 0, 0, 0}}));
}

TEST(MoveItemsPassTest, BlockedOrUnknownDirectionGivesAnEqualBoard) {
  const Board board = TestBoards::Ready({{2, 4}, {8, 16}});
  // The value 7 is none of the four directions and must leave the board as it is rather than
  // throw.
  for (Movement move : {M::Up, M::Down, M::Left, M::Right, static_cast<Movement>(7)}) {
    EXPECT_TRUE(GameManager::Board_Equals(GameManager::Move_Items(board, move), board));
  }
}

TEST(BoardTest, RejectsNegativeSizesAndCellsOutside) {
  EXPECT_THROW(Board(-1, 4), std::invalid_argument);
  Board board(2, 3);
  EXPECT_NO_THROW(board.At(1, 2));
  EXPECT_THROW(board.At(2, 0), std::out_of_range);
  // Each index needs its own check: y * width + x would be 3 here, still below the 6 cells of the
  // board.
  EXPECT_THROW(board.At(0, 3), std::out_of_range);
  EXPECT_THROW(board.At(-1, 0), std::out_of_range);
}

TEST(OriginListTest, HoldsAtMostTwoAndTellsUnsetFromEmpty) {
  const OriginList unset;
  // Set but without entries, which is a different state from never set, and the two compare
  // unequal.
  const OriginList empty{std::span<const ItemOrigin>()};
  EXPECT_FALSE(unset.IsSet());
  EXPECT_TRUE(empty.IsSet());
  EXPECT_TRUE(empty.empty());
  EXPECT_NE(unset, empty);
  EXPECT_FALSE(Item(4).MovedOrigins.IsSet());

  const ItemOrigin a = TestBoards::Origin(2, 0, 0);
  const OriginList two{a, a};
  EXPECT_EQ(two.size(), 2u);
  EXPECT_THROW(two[2], std::out_of_range);
  // Two entries are enough for a merge, and a third is refused instead of dropped. The extra
  // parentheses keep the macro from splitting the braces at their commas.
  EXPECT_THROW((OriginList{a, a, a}), std::length_error);
}

}  // namespace
