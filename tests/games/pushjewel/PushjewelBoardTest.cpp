// Pushjewel's board: the ring around the interior, slides and pushes from every
// side, active launch positions, groups and the end check.

#include "games/pushjewel/PushjewelBoard.h"
#include "tests/games/pushjewel/PushjewelFixture.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::BoardFrom;
using testing::PictureOf;
using testing::ScriptedRandom;

using Cell = PushjewelCell;

// Plays on small boards drawn as text and compares the whole slide, picture or list that comes
// back. Cells are (row, column): 1 to 11 hold gems, 0 and 12 form the ring that gems are launched
// from, and the sides count clockwise from 0 at the top. Straight and Pushing build the two kinds
// of expected slide, and a straight one has its contact on the landing cell. Refused calls are
// checked against a copy of the board, since they must leave no trace.
PushjewelSlide Straight(Cell from, Cell to) {
    PushjewelSlide slide;
    slide.from = from;
    slide.contact = to;
    slide.to = to;
    return slide;
}

// The moving gem travels alone up to contact, then drives the other gem ahead of it, so both cover
// the same distance and end side by side. With a 2 in (6, 3), contact is (5, 3), the 2 goes from
// row 6 to 11 and the moving gem from row 5 to 10.
PushjewelSlide Pushing(Cell from, Cell contact, Cell to, Cell pushed_from, Cell pushed_to,
                       int pushed_colour) {
    return {from, contact, to, true, pushed_from, pushed_to, pushed_colour};
}

TEST(PushjewelBoardTest, RingCellsBelongToTheirSidesAndCornersShowTheNextColours) {
    struct Row {
        Cell cell;
        bool ring;
        bool corner;
        int side;        // of a ring cell
        int corner_side; // whose next colour the corner shows
    };
    for (const Row& row : std::vector<Row>{
             {{0, 1}, true, false, 0, -1},
             {{0, 11}, true, false, 0, -1},
             {{1, 12}, true, false, 1, -1},
             {{12, 6}, true, false, 2, -1},
             {{11, 0}, true, false, 3, -1},
             {{0, 0}, false, true, -1, 0},
             {{0, 12}, false, true, -1, 1},
             {{12, 12}, false, true, -1, 2},
             {{12, 0}, false, true, -1, 3},
             {{6, 6}, false, false, -1, -1},
             {{-1, 5}, false, false, -1, -1},
             {{13, 5}, false, false, -1, -1},
         }) {
        SCOPED_TRACE(::testing::Message() << row.cell.row << "," << row.cell.column);
        EXPECT_EQ(PushjewelBoard::IsRing(row.cell), row.ring);
        EXPECT_EQ(PushjewelBoard::IsCorner(row.cell), row.corner);
        EXPECT_EQ(PushjewelBoard::SideOfRingCell(row.cell), row.side);
        EXPECT_EQ(PushjewelBoard::SideOfCorner(row.cell), row.corner_side);
        // CornerOfSide must undo SideOfCorner; cells with -1 have no side to go back from.
        if (row.corner_side >= 0) {
            EXPECT_EQ(PushjewelBoard::CornerOfSide(row.corner_side), row.cell);
        }
    }
    // Four sides of 11 positions each, as corners launch nothing.
    EXPECT_EQ(PushjewelBoard::RingCells().size(), 44u);
    EXPECT_EQ(PushjewelBoard::DirectionOfSide(0), (Cell{1, 0}));
    EXPECT_EQ(PushjewelBoard::DirectionOfSide(1), (Cell{0, -1}));
    // There is no side 4, so the answer is a direction that goes nowhere.
    EXPECT_EQ(PushjewelBoard::DirectionOfSide(4), (Cell{0, 0}));
}

TEST(PushjewelBoardTest, AGemSlidesInAndPushesTheFirstGemItMeets) {
    struct Row {
        const char* name;
        std::vector<std::string> picture;
        Cell ring;
        PushjewelSlide expected;
    };
    const std::vector<std::string> empty;
    // Each slide follows from the free cells ahead of the first gem. Launched from the right into
    // "6.....5..6.", the gem touches the 6 of column 10 from column 11; that 6 can move over 9 and
    // 8 before the 5 of column 7, so it stops in 8 and the moving gem in 9. If the gem met has no
    // free cell behind it, as with the 3 of row 10 resting on the 2 of row 11, nothing is pushed.
    const Row rows[] = {
        {"empty line from the top", empty, {0, 5}, Straight({0, 5}, {11, 5})},
        {"empty line from the right", empty, {3, 12}, Straight({3, 12}, {3, 1})},
        {"empty line from the bottom", empty, {12, 7}, Straight({12, 7}, {1, 7})},
        {"empty line from the left", empty, {9, 0}, Straight({9, 0}, {9, 11})},
        {"push to the far edge",
         {"", "", "", "", "", "..2"},
         {0, 3},
         Pushing({0, 3}, {5, 3}, {10, 3}, {6, 3}, {11, 3}, 2)},
        {"push stops before the next gem",
         {"", "", "", "..2", "", "", "", "", "..3"},
         {0, 3},
         Pushing({0, 3}, {3, 3}, {7, 3}, {4, 3}, {8, 3}, 2)},
        {"first cell taken: the push starts at the ring",
         {"......4"},
         {0, 7},
         Pushing({0, 7}, {0, 7}, {10, 7}, {1, 7}, {11, 7}, 4)},
        {"push from the left",
         {"", "", "", "", "5"},
         {5, 0},
         Pushing({5, 0}, {5, 0}, {5, 10}, {5, 1}, {5, 11}, 5)},
        {"push from the right, blocked after two cells",
         {"", "", "", "", "", "", "", "6.....5..6."},
         {8, 12},
         Pushing({8, 12}, {8, 11}, {8, 9}, {8, 10}, {8, 8}, 6)},
        {"a gem that cannot move stops the moving gem",
         {"", "", "", "", "", "", "", "", "", "..3", "..2"},
         {0, 3},
         Straight({0, 3}, {9, 3})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PushjewelBoard board = BoardFrom(row.picture);
        PushjewelBoard expected_board = board;
        const auto slide = board.Slide(row.ring, 1);
        ASSERT_TRUE(slide.has_value());
        EXPECT_EQ(*slide, row.expected);
        // The pushed gem leaves its old cell before the moving gem is set, because a push of a
        // single cell would land the moving gem exactly there.
        if (row.expected.pushed) {
            expected_board.Set(row.expected.pushed_from, 0);
            expected_board.Set(row.expected.pushed_to, row.expected.pushed_colour);
        }
        expected_board.Set(row.expected.to, 1);
        EXPECT_EQ(PictureOf(board), PictureOf(expected_board));
    }
}

TEST(PushjewelBoardTest, OnlyAnActivePositionLaunches) {
    // Top of column 3 and bottom of column 9: both first cells taken.
    PushjewelBoard board =
        BoardFrom({"..2.2", "..3", "", "", "", "", "", "", "", "........4", "........5"});
    const PushjewelBoard before = board;
    EXPECT_FALSE(board.IsActive({0, 3}));
    EXPECT_FALSE(board.IsActive({12, 9}));
    EXPECT_TRUE(board.IsActive({0, 5})); // only the first cell taken
    EXPECT_TRUE(board.IsActive({1, 0})); // a row whose first cell is empty
    // All 44 positions less the two whose first and second cells are both taken.
    EXPECT_EQ(board.ActiveRingCells().size(), 42u);
    // Corners, interior cells and cells off the board are refused just like an inactive position.
    for (const Cell cell : {Cell{0, 3}, Cell{12, 9}, Cell{0, 0}, Cell{6, 6}, Cell{-3, 40}}) {
        SCOPED_TRACE(::testing::Message() << cell.row << "," << cell.column);
        EXPECT_FALSE(board.Slide(cell, 1).has_value());
    }
    // Gem colours run from 1 to 6, so 0 and 7 are refused even at an active position.
    EXPECT_FALSE(board.Slide({0, 5}, 0).has_value());
    EXPECT_FALSE(board.Slide({0, 5}, 7).has_value());
    EXPECT_EQ(board, before);
}

TEST(PushjewelBoardTest, GroupsJoinThroughUpDownLeftAndRightOnly) {
    const PushjewelBoard board = BoardFrom({
        "111.2.....3",
        "....2....3.",
        "...22...3..",
        "44",
        ".44",
    });
    using Cells = std::vector<Cell>;
    struct Row {
        Cell cell;
        Cells group;
    };
    for (const Row& row : std::vector<Row>{
             {{1, 1}, Cells{{1, 1}, {1, 2}, {1, 3}}},
             {{2, 5}, Cells{{2, 5}, {1, 5}, {3, 5}, {3, 4}}},
             {{1, 11}, Cells{{1, 11}}}, // diagonal neighbours do not join
             {{4, 1}, Cells{{4, 1}, {4, 2}, {5, 2}, {5, 3}}},
             {{1, 4}, Cells{}},
             {{0, 1}, Cells{}},
         }) {
        SCOPED_TRACE(::testing::Message() << row.cell.row << "," << row.cell.column);
        // Vectors compare in order, so the search order counts too: the asked cell comes first,
        // and from (2, 5) the cell above, (1, 5), precedes the one below, (3, 5). An empty cell or
        // a ring cell has no group.
        EXPECT_EQ(board.GroupOf(row.cell), row.group);
    }
}

TEST(PushjewelBoardTest, EndCheckLooksAtRowsOneAndElevenAndFourColumnsInRowsThreeToNine) {
    // Only the cells the check looks at are filled: 11 in row 1, 11 in row 11 and columns 1, 2, 10
    // and 11 of seven rows, 50 in all. Rows 2 and 10 stay empty to show that they do not count.
    const std::vector<std::string> closed = {
        "11111111111", "...........", "11.......11", "11.......11", "11.......11", "11.......11",
        "11.......11", "11.......11", "11.......11", "...........", "11111111111",
    };
    EXPECT_TRUE(BoardFrom(closed).IsFilledUp());
    struct Row {
        Cell gap;
        bool filled_up;
    };
    for (const Row& row : std::vector<Row>{
             {{1, 6}, false},
             {{11, 11}, false},
             {{3, 2}, false},
             {{9, 10}, false},
             {{5, 1}, false},
             {{3, 6}, true}, // inside the frame
         }) {
        SCOPED_TRACE(::testing::Message() << row.gap.row << "," << row.gap.column);
        PushjewelBoard board = BoardFrom(closed);
        // One gap anywhere in the frame is enough to keep the game going. (3, 6) is empty already,
        // so clearing it changes nothing.
        board.Set(row.gap, 0);
        EXPECT_EQ(board.IsFilledUp(), row.filled_up);
    }
    EXPECT_FALSE(PushjewelBoard().IsFilledUp());
}

TEST(PushjewelBoardTest, PresentColoursAndARandomOneOfThem) {
    const PushjewelBoard board = BoardFrom({"5..2", "", "", "", "", "", "", "", "", "", "2"});
    EXPECT_EQ(board.PresentColours(), (std::vector<int>{2, 5}));
    // A draw is an index into the ascending list of present colours, here 2 and 5: 1 gives 5 and 0
    // gives 2.
    ScriptedRandom random({1, 0, 7});
    EXPECT_EQ(board.RandomPresentColour(random), 5);
    EXPECT_EQ(board.RandomPresentColour(random), 2);
    EXPECT_EQ(board.RandomPresentColour(random), 5); // a draw out of range is kept within
    EXPECT_EQ(random.bounds, (std::vector<int>{2, 2, 2}));
    // With no colour to choose from the answer is 0 and no draw is spent, which the unchanged
    // count of bounds confirms.
    EXPECT_EQ(PushjewelBoard().RandomPresentColour(random), 0);
    EXPECT_EQ(random.bounds.size(), 3u);
    EXPECT_TRUE(PushjewelBoard().IsEmpty());
}

TEST(PushjewelBoardTest, SavedCellsComeBackRowByRowAndColoursAboveSixAreRefused) {
    PushjewelBoard::Cells cells{};
    cells[0] = 1;   // row 1, column 1
    // A cell's index is (row - 1) x 11 + (column - 1), so (2, 2) is 11 + 1 = 12.
    cells[12] = 6;  // row 2, column 2
    cells[120] = 3; // row 11, column 11
    const auto board = PushjewelBoard::FromCells(cells);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->At({2, 2}), 6);
    EXPECT_EQ(board->At({11, 11}), 3);
    EXPECT_EQ(board->InteriorCells(), cells);
    // Index 60 is (6, 6), the centre. One bad cell refuses the whole board.
    cells[60] = 7;
    EXPECT_FALSE(PushjewelBoard::FromCells(cells).has_value());
}

} // namespace
} // namespace orvela
