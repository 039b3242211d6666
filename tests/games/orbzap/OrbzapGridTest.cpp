// Orbzap's grid: centres and neighbours on even and odd rows, groups in the order of
// the search, the bubbles left hanging, colours, rows moving down, saved cells and
// cells outside the grid.

#include "games/orbzap/OrbzapGrid.h"
#include "tests/games/orbzap/OrbzapFixture.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::GridFrom;
using testing::PictureOf;

using Cell = OrbzapCell;
using Cells = std::vector<OrbzapCell>;

// Columns are 22 pixels apart and rows 21, starting at 11, with odd rows shifted right by 11. For
// (1, 6) that gives x = 11 + 6 * 22 + 11 = 154 and y = 11 + 21 = 32.
TEST(OrbzapGridTest, CentresSitHalfACellRightOnOddRows) {
    struct Row {
        Cell cell;
        int x;
        int y;
    };
    for (const Row& row : std::vector<Row>{
             {{0, 0}, 11, 11},
             {{0, 7}, 165, 11},
             {{1, 0}, 22, 32},
             {{1, 6}, 154, 32},
             {{1, 13}, 308, 32},
             {{14, 13}, 297, 305},
         }) {
        SCOPED_TRACE(::testing::Message() << row.cell.row << "," << row.cell.column);
        EXPECT_EQ(OrbzapGrid::CentreX(row.cell), row.x);
        EXPECT_EQ(OrbzapGrid::CentreY(row.cell), row.y);
    }
}

// On an even row the cells above and below are in columns c - 1 and c, on an odd row in c and c +
// 1. For (1, 13) column 14 would be outside, so only one cell remains on each side. The order is
// checked too, since the order of a group follows from it.
TEST(OrbzapGridTest, NeighboursFollowTheRowsArrangementAndStayInside) {
    struct Row {
        Cell cell;
        Cells neighbours; // left, right, above, below
    };
    for (const Row& row : std::vector<Row>{
             {{4, 5}, {{4, 4}, {4, 6}, {3, 4}, {3, 5}, {5, 4}, {5, 5}}},
             {{5, 5}, {{5, 4}, {5, 6}, {4, 5}, {4, 6}, {6, 5}, {6, 6}}},
             {{0, 0}, {{0, 1}, {1, 0}}},
             {{1, 13}, {{1, 12}, {0, 13}, {2, 13}}},
             {{14, 0}, {{14, 1}, {13, 0}}},
             {{13, 13}, {{13, 12}, {12, 13}, {14, 13}}},
         }) {
        SCOPED_TRACE(::testing::Message() << row.cell.row << "," << row.cell.column);
        EXPECT_EQ(OrbzapGrid::Neighbours(row.cell), row.neighbours);
    }
}

TEST(OrbzapGridTest, AGroupIsSearchedBreadthFirstFromItsCell) {
    const OrbzapGrid grid = GridFrom({
        "111",
        "211",
        ".71",
    });
    // (1, 1) first adds its neighbours of the same colour: right, the two above, then (2, 2)
    // below. (0, 0) comes last because it is reached only through (0, 1).
    EXPECT_EQ(grid.GroupOf({1, 1}), (Cells{{1, 1}, {1, 2}, {0, 1}, {0, 2}, {2, 2}, {0, 0}}));
    EXPECT_EQ(grid.GroupOf({1, 0}), (Cells{{1, 0}}));
    EXPECT_EQ(grid.GroupOf({2, 1}), (Cells{{2, 1}})); // black bubbles group alone too
    // An empty cell and one outside the grid give no group at all, not a group of one.
    EXPECT_TRUE(grid.GroupOf({2, 0}).empty());
    EXPECT_TRUE(grid.GroupOf({-1, 0}).empty());
}

TEST(OrbzapGridTest, BubblesNotHangingFromTheTopRowAreListedBottomRowFirst) {
    const OrbzapGrid grid = GridFrom({
        "1.............",
        "1.............", // hangs from (0, 0)
        "6.3...........", // 6 hangs through (1, 0) whatever its colour; 3 does not
        ".7...........2", // 7 touches only the 3; 2 touches nothing
        "5.............",
    });
    // Within a row the order is left to right. The 5 in (4, 0) touches only (3, 0) above it, which
    // is empty, so the 7 in (3, 1) is not its neighbour.
    EXPECT_EQ(grid.Unanchored(), (Cells{{4, 0}, {3, 1}, {3, 13}, {2, 2}}));
    EXPECT_TRUE(GridFrom({"..4", "..4", "...4"}).Unanchored().empty());
    EXPECT_TRUE(OrbzapGrid().Unanchored().empty());
}

TEST(OrbzapGridTest, ColoursLeaveBlackOut) {
    const OrbzapGrid grid = GridFrom({"7757", "..2"});
    // Each colour is listed once in ascending order, although the 5 is met before the 2.
    EXPECT_EQ(grid.Colours(), (std::vector<int>{2, 5}));
    EXPECT_TRUE(grid.HasColouredBubble());

    // A grid can hold bubbles and still have no colour to shoot at, so IsEmpty and
    // HasColouredBubble are not opposites.
    const OrbzapGrid black = GridFrom({"777", ".7"});
    EXPECT_TRUE(black.Colours().empty());
    EXPECT_FALSE(black.HasColouredBubble());
    EXPECT_FALSE(black.IsEmpty());
    EXPECT_TRUE(OrbzapGrid().IsEmpty());
}

TEST(OrbzapGridTest, RowsMoveDownOneAndTheNewRowComesInAtTheTop) {
    // The 4 in row 13 moves into the bottom row, and the 5 already there drops out of the grid.
    OrbzapGrid grid = GridFrom({"12", ".3", "", "", "", "", "", "", "", "", "", "", "", "4", "5"});
    EXPECT_TRUE(grid.RowHasBubble(14));
    OrbzapGrid::Row row{};
    row[0] = 6;
    row[1] = 7;
    row[2] = 9; // not a cell's value: empty
    grid.MoveDown(row);
    EXPECT_EQ(PictureOf(grid),
              (std::vector<std::string>{"67............", "12............", ".3............",
                                        "..............", "..............", "..............",
                                        "..............", "..............", "..............",
                                        "..............", "..............", "..............",
                                        "..............", "..............", "4............."}));
}

TEST(OrbzapGridTest, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
    OrbzapGrid grid;
    // These cells lie one step beyond each of the four edges.
    for (const Cell cell : Cells{{-1, 0}, {15, 0}, {0, -1}, {0, 14}}) {
        grid.Set(cell, 3);
        EXPECT_EQ(grid.At(cell), 0);
    }
    // Values run from 0 to 7, so 8 must leave this empty cell empty, while 7, the black bubble, is
    // stored.
    grid.Set({2, 2}, 8);
    EXPECT_EQ(grid.At({2, 2}), 0);
    grid.Set({2, 2}, 7);
    EXPECT_EQ(grid.At({2, 2}), 7);
    EXPECT_TRUE(grid.RowAt(15) == OrbzapGrid::Row{});
    EXPECT_FALSE(grid.RowHasBubble(-1));
}

TEST(OrbzapGridTest, SavedCellsHoldRowsZeroToThirteenAndRefuseValuesAboveSeven) {
    OrbzapGrid grid = GridFrom({"1234567", "", "", "", "", "", "", "", "", "", "", "", "", "7"});
    grid.Set({14, 3}, 2); // the bottom row is never saved
    const OrbzapGrid::SavedCells cells = grid.SavedCellsOf();
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(cells[6], 7);
    // Cells are saved row by row, 14 to a row, so row 13 starts at index 182.
    EXPECT_EQ(cells[13 * 14], 7);
    const auto restored = OrbzapGrid::FromSavedCells(cells);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->At({0, 6}), 7);
    EXPECT_FALSE(restored->RowHasBubble(14));

    OrbzapGrid::SavedCells damaged = cells;
    // 195 is the last saved cell, 13 * 14 + 13, so the check of the values has to reach the very
    // end.
    damaged[195] = 8;
    EXPECT_FALSE(OrbzapGrid::FromSavedCells(damaged).has_value());
}

} // namespace
} // namespace orvela
