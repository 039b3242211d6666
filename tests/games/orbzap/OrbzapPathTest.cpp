// The path of an Orbzap shot: the step towards the tap (with its clamped rise), the
// cell under a point, the stick radius, hand-worked paths with bounces and a
// near-horizontal shot, and random taps on random grids that always land close by.

#include "games/orbzap/OrbzapPath.h"
#include "tests/games/orbzap/OrbzapFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace orvela {
namespace {

using testing::GridFrom;

using Cell = OrbzapCell;
using Point = OrbzapPoint;
using Picture = std::vector<std::string>;

constexpr int ONE = OrbzapPath::ONE;
constexpr int STICKY = OrbzapPath::STICKY_RADIUS;
constexpr int SLIPPY = OrbzapPath::SLIPPY_RADIUS;

Point Pixels(double x, double y) {
    return {static_cast<int>(x * ONE), static_cast<int>(y * ONE)};
}

// A picture with one bubble in a cell.
Picture OneBubbleAt(Cell cell) {
    Picture rows(cell.row + 1);
    rows[cell.row] = std::string(cell.column, '.') + "1";
    return rows;
}

TEST(OrbzapPathTest, TheStepPointsAtTheTapWithARiseOfAtLeastAQuarterPixel) {
    struct Row {
        const char* name;
        int x;
        int y;
        Point step;
    };
    for (const Row& row : std::vector<Row>{
             {"straight up", 160, 100, {0, -256}},
             {"straight up from just above the launcher", 160, 307, {0, -256}},
             {"45 degrees: the rise is a whole pixel", 60, 208, {-256, -256}},
             {"wider than high: a whole pixel sideways", 260, 258, {256, -128}},
             {"higher than wide", 141, 244, {-76, -256}},
             {"fractions truncate towards zero", 170, 0, {8, -256}},
             {"to the left as well", 150, 0, {-8, -256}},
             {"a rise of exactly a quarter", 0, 268, {-256, -64}},
             {"a flatter aim is clamped", 319, 307, {256, -64}},
             {"flatter still", 0, 300, {-256, -64}},
             {"far off the screen", 100000, 307, {256, -64}},
             {"at the edge of int", INT_MIN, 0, {-256, -64}},
             {"far above", INT_MAX, INT_MIN, {255, -256}},
             {"level with the launcher", 200, 308, {0, 0}},
             {"below it", 100, 320, {0, 0}},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OrbzapPath::StepTowards(row.x, row.y), row.step);
    }
}

TEST(OrbzapPathTest, TheCellUnderAPointTruncatesTowardsZeroAndKeepsTheColumnInside) {
    struct Row {
        Point point;
        std::optional<Cell> cell;
    };
    for (const Row& row : std::vector<Row>{
             {Pixels(160, 307), Cell{14, 7}},
             {Pixels(160, 305), Cell{14, 7}},
             {Pixels(160, 304.9), Cell{13, 6}},
             {Pixels(160, 32), Cell{1, 6}},
             {Pixels(160, 31.75), Cell{0, 7}},
             {Pixels(22, 11), Cell{0, 0}},
             {Pixels(23, 11), Cell{0, 1}},
             {Pixels(33.9, 32), Cell{1, 0}},
             {Pixels(34, 32), Cell{1, 1}},
             {Pixels(10, 32), Cell{1, 0}},   // (10 - 12) / 22 truncates to 0
             {Pixels(310, 11), Cell{0, 13}}, // 309 / 22 = 14, kept at 13
             {Pixels(310, 32), Cell{1, 13}},
             {Pixels(160, -9), Cell{0, 7}}, // -20 / 21 truncates to 0
             {Pixels(160, -10), std::nullopt},
             {Pixels(160, 325), Cell{14, 7}},
             {Pixels(160, 326), std::nullopt},
         }) {
        SCOPED_TRACE(::testing::Message() << row.point.x << "," << row.point.y);
        EXPECT_EQ(OrbzapPath::CellUnder(row.point), row.cell);
    }
}

TEST(OrbzapPathTest, ABubbleSticksOnlyCloserThanTheRadiusToTheCellsAboveAndBeside) {
    // (5, 3) is odd: its centre is (88, 116); (5, 4) lies right of it.
    const OrbzapGrid beside = GridFrom(OneBubbleAt({5, 3}));
    const OrbzapGrid above = GridFrom(OneBubbleAt({4, 4}));  // (99, 95), above (5, 4)
    const OrbzapGrid other = GridFrom(OneBubbleAt({4, 3}));  // above (5, 3), not (5, 4)
    const OrbzapGrid even = GridFrom(OneBubbleAt({3, 3}));   // above (4, 4), an even row
    const OrbzapGrid beyond = GridFrom(OneBubbleAt({3, 5})); // not above (4, 4)
    const OrbzapGrid empty;
    struct Row {
        const char* name;
        const OrbzapGrid& grid;
        Point point;
        Cell cell;
        int radius;
        bool sticks;
    };
    for (const Row& row : std::vector<Row>{
             {"15 px beside, sticky", beside, Pixels(103, 116), {5, 4}, STICKY, true},
             {"15 px beside, slippy", beside, Pixels(103, 116), {5, 4}, SLIPPY, false},
             {"exactly 18 px is not closer", beside, Pixels(106, 116), {5, 4}, STICKY, false},
             {"just under 18 px", beside, {106 * ONE - 1, 116 * ONE}, {5, 4}, STICKY, true},
             {"exactly 11 px is not closer", beside, Pixels(99, 116), {5, 4}, SLIPPY, false},
             {"just under 11 px", beside, {99 * ONE - 1, 116 * ONE}, {5, 4}, SLIPPY, true},
             {"above on an odd row", above, Pixels(99, 100), {5, 4}, SLIPPY, true},
             {"the other diagonal is not checked", other, Pixels(77, 100), {5, 4}, STICKY, false},
             {"above on an even row", even, Pixels(88, 80), {4, 4}, SLIPPY, true},
             {"nor on an even row", beyond, Pixels(132, 74), {4, 4}, STICKY, false},
             {"an empty grid", empty, Pixels(103, 116), {5, 4}, STICKY, false},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OrbzapPath::Sticks(row.grid, row.point, row.cell, row.radius), row.sticks);
    }
}

struct PathCase {
    const char* name;
    Picture picture;
    int x;
    int y;
    int radius;
    Cell landing;
    std::vector<OrbzapTurn> turns; // start, bounces, end
};

// Worked by hand; launcher (160, 308), walls 10 and 310.
TEST(OrbzapPathTest, HandWorkedPathsLandWhereTheRulesSay) {
    const Point up{0, -ONE};
    const std::vector<PathCase> cases = {
        // 277 steps of one pixel: y 31 is in row 0, x 160 in column 159 / 22 = 7.
        {"straight up into an empty column lands in row 0",
         {},
         160,
         100,
         SLIPPY,
         {0, 7},
         {{Pixels(160, 308), 0, up}, {Pixels(160, 31), 277, up}}},
        // y 304 is in row 13, whose column 6 is taken: the last free cell is (14, 7).
        {"a full column above the launcher leaves only the bottom row",
         OneBubbleAt({13, 6}),
         160,
         100,
         STICKY,
         {14, 7},
         {{Pixels(160, 308), 0, up}, {Pixels(160, 304), 4, up}}},
        // y 136 enters (5, 6); before it the bubble stays 21 px or more away.
        {"stopped under a taken cell",
         OneBubbleAt({5, 6}),
         160,
         100,
         STICKY,
         {6, 7},
         {{Pixels(160, 308), 0, up}, {Pixels(160, 136), 172, up}}},
        // (1, 7)'s centre (176, 32) passes 16 px beside the path: closer than 18
        // from y 40 on (16^2 + 8^2 < 18^2), never closer than 11.
        {"grazing at 16 px sticks with sticky bubbles",
         OneBubbleAt({1, 7}),
         160,
         100,
         STICKY,
         {1, 6},
         {{Pixels(160, 308), 0, up}, {Pixels(160, 40), 268, up}}},
        {"and passes with slippy ones",
         OneBubbleAt({1, 7}),
         160,
         100,
         SLIPPY,
         {0, 7},
         {{Pixels(160, 308), 0, up}, {Pixels(160, 31), 277, up}}},
        // x = 160 - 76 n / 256: at y 116 (n 192) exactly 103, 15 px from (5, 3)'s
        // centre (88, 116), the closest it comes. Sticky stops at n 186: (104.78,
        // 122) is 17.8 px away. Slippy goes on to y 31, x 77.77: column 3.
        {"grazing at 15 px sticks with sticky bubbles",
         OneBubbleAt({5, 3}),
         141,
         244,
         STICKY,
         {5, 4},
         {{Pixels(160, 308), 0, {-76, -ONE}}, {{26824, 122 * ONE}, 186, {-76, -ONE}}}},
        {"and passes with slippy ones",
         OneBubbleAt({5, 3}),
         141,
         244,
         SLIPPY,
         {0, 3},
         {{Pixels(160, 308), 0, {-76, -ONE}}, {{19908, 31 * ONE}, 277, {-76, -ONE}}}},
        // One pixel left and up per step: the left wall at step 150 (y 158), then
        // right up to y 31 at step 277, x 137: column 6.
        {"a 45-degree shot bounces once",
         {},
         60,
         208,
         SLIPPY,
         {0, 6},
         {{Pixels(160, 308), 0, {-ONE, -ONE}},
          {Pixels(10, 158), 150, {ONE, -ONE}},
          {Pixels(137, 31), 277, {ONE, -ONE}}}},
        // The rise of 1/159 pixel is clamped to a quarter: walls every 300 steps,
        // from 45.5 the 55th step reaches y 31.75 at x 65, column 64 / 22 = 2.
        {"a near-horizontal shot bounces four times and still reaches the top",
         {},
         319,
         307,
         SLIPPY,
         {0, 2},
         {{Pixels(160, 308), 0, {ONE, -64}},
          {Pixels(310, 270.5), 150, {-ONE, -64}},
          {Pixels(10, 195.5), 450, {ONE, -64}},
          {Pixels(310, 120.5), 750, {-ONE, -64}},
          {Pixels(10, 45.5), 1050, {ONE, -64}},
          {Pixels(65, 31.75), 1105, {ONE, -64}}}},
    };
    for (const PathCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto path = OrbzapPath::Compute(GridFrom(row.picture), row.x, row.y, row.radius);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->Landing(), row.landing);
        EXPECT_EQ(path->Turns(), row.turns);
        EXPECT_EQ(path->Bounces(), static_cast<int>(row.turns.size()) - 2);
        EXPECT_EQ(path->Steps(), row.turns.back().step);
    }
}

TEST(OrbzapPathTest, PositionsReplayTheStepsBetweenTheTurns) {
    const auto path = OrbzapPath::Compute(OrbzapGrid(), 60, 208, SLIPPY);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->PositionAt(0), Pixels(160, 308));
    EXPECT_EQ(path->PositionAt(100), Pixels(60, 208));
    EXPECT_EQ(path->PositionAt(150), Pixels(10, 158));
    EXPECT_EQ(path->PositionAt(151), Pixels(11, 157));
    EXPECT_EQ(path->PositionAt(277), Pixels(137, 31));
    EXPECT_EQ(path->PositionAt(-5), Pixels(160, 308));
    EXPECT_EQ(path->PositionAt(9999), Pixels(137, 31));
    EXPECT_EQ(path->LastBounceStep(), 150);
}

TEST(OrbzapPathTest, NoPathForATapLevelWithTheLauncherOrABuriedLauncher) {
    EXPECT_FALSE(OrbzapPath::Compute(OrbzapGrid(), 160, 308, SLIPPY).has_value());
    EXPECT_FALSE(OrbzapPath::Compute(OrbzapGrid(), 10, 319, SLIPPY).has_value());
    EXPECT_FALSE(OrbzapPath::Compute(GridFrom(OneBubbleAt({14, 7})), 160, 0, SLIPPY).has_value());
}

// Random fields hanging from the top (the bottom row empty, as while aiming) and
// random taps, also far off the screen: every path ends within 1,105 steps (the
// quarter-pixel rise from y 308 to row 0) on a free cell in row 0 or beside a bubble.
TEST(OrbzapPathTest, RandomTapsOnRandomGridsLandCloseToTheFieldInBoundedSteps) {
    std::mt19937 engine(20261214);
    std::uniform_int_distribution<int> value(1, 7);
    std::uniform_int_distribution<int> tap_x(-400, 720);
    std::uniform_int_distribution<int> tap_y(-600, 307);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int round = 0; round < 1500; ++round) {
        OrbzapGrid grid;
        const double fill = chance(engine);
        for (int row = 0; row < OrbzapGrid::LOSING_ROW; ++row) {
            for (int column = 0; column < OrbzapGrid::COLUMNS; ++column) {
                if (chance(engine) < fill)
                    grid.Set({row, column}, value(engine));
            }
        }
        for (int shot = 0; shot < 8; ++shot) {
            const int x = tap_x(engine);
            const int y = shot == 0 ? 307 : tap_y(engine);
            const int radius = shot % 2 == 0 ? STICKY : SLIPPY;
            SCOPED_TRACE(::testing::Message() << "round " << round << " tap " << x << "," << y);
            const auto path = OrbzapPath::Compute(grid, x, y, radius);
            ASSERT_TRUE(path.has_value());
            ASSERT_LE(path->Steps(), 1105);
            const Cell landing = path->Landing();
            ASSERT_TRUE(OrbzapGrid::IsInside(landing));
            ASSERT_EQ(grid.At(landing), 0);
            bool beside_the_field = false;
            for (const Cell near : OrbzapGrid::Neighbours(landing))
                beside_the_field = beside_the_field || grid.At(near) != 0;
            ASSERT_TRUE(landing.row == 0 || beside_the_field);
            ASSERT_EQ(path->PositionAt(path->Steps()), path->End());
            for (const OrbzapTurn& turn : path->Turns()) {
                ASSERT_GE(turn.point.x, OrbzapPath::LEFT_WALL * ONE);
                ASSERT_LE(turn.point.x, OrbzapPath::RIGHT_WALL * ONE);
            }
        }
    }
}

} // namespace
} // namespace orvela
