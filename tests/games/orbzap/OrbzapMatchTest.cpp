// A game of Orbzap: bursts and cut-offs with their points, misses, spare shots and
// the reserve, rows that come when a colour leaves, the end of a round in every
// mode, the MARATHON boards and their bound, the ARCADE clock, a new game, leaving
// and continuing, and random games whose reports always replay to the board.

#include "games/orbzap/OrbzapMatch.h"
#include "tests/games/orbzap/OrbzapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace orvela {
namespace {

using testing::GameOn;
using testing::GridFrom;
using testing::PictureOf;
using testing::ScriptedDraws;
using testing::SeededDraws;

using Cell = OrbzapCell;
using Cells = std::vector<OrbzapCell>;
using Mode = OrbzapMode;
using Outcome = OrbzapOutcome;
using Picture = std::vector<std::string>;

constexpr int NOVICE = OrbzapSettings::NOVICE;
constexpr int EXPERT = OrbzapSettings::EXPERT;
constexpr int MASTER = OrbzapSettings::MASTER;

// A shot straight up (x 160) lands in (1, 6) under a taken (0, 7), next to (0, 6)
// and (0, 7); with both of the shot's colour it bursts those three.
constexpr int UP_X = 160;
constexpr int UP_Y = 100;
constexpr Cell UNDER_TOP{1, 6};

// Colour 1 in (0, 6) to (0, 8): a shot of 1 makes a group of four. All six colours
// present, or only 1, 2 and 3.
const Picture FOUR_OF_SIX = {"2345..111....6"};
const Picture FOUR_OF_THREE = {"23....111....."};
// A group of three, and with nothing else the board is cleared.
const Picture THREE_OF_TWO = {"2.....11......"};
const Picture ONLY_TWO = {"......11......"};
// (0, 7) alone: a shot of 1 touches one bubble of its colour and misses.
const Picture MISS_OF_SIX = {"23456..1......"};
const Picture MISS_OF_TWO = {"2......1......"};
// The burst of (0, 6), (0, 7) and the shot leaves (1, 5), (2, 5) and the black
// (3, 4) hanging: 2 coloured bubbles and 1 black, 8 units. Five colours present.
const Picture CUT_OFF_OF_FIVE = {
    "345...11......",
    ".....2........",
    ".....2........",
    "....7.........",
};

OrbzapSettings In(Mode mode, int level = NOVICE, bool slippy = true) {
    return {mode, level, slippy};
}

// A column of 2s and 3s from row 0 to row 13 under the launcher: the zigzag of the
// cells a straight shot crosses, (r, 7) on even rows and (r, 6) on odd ones.
Picture ColumnToRow13() {
    Picture rows;
    for (int row = 0; row <= 13; ++row) {
        const int column = row % 2 == 0 ? 7 : 6;
        rows.push_back(std::string(column, '.') + (row % 2 == 0 ? "2" : "3"));
    }
    return rows;
}

OrbzapGrid::Row RowOf(int colour) {
    OrbzapGrid::Row row{};
    row.fill(static_cast<std::uint8_t>(colour));
    return row;
}

int Sum(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

void Drop(OrbzapGrid& grid, const OrbzapCutOff& cut_off) {
    for (const OrbzapFallingBubble& bubble : cut_off.bubbles) {
        EXPECT_EQ(grid.At(bubble.cell), bubble.colour);
        grid.Set(bubble.cell, 0);
    }
}

// The report played on the grid before the shot, as a screen would play it.
OrbzapGrid Replayed(OrbzapGrid grid, const OrbzapShot& shot) {
    EXPECT_EQ(grid.At(shot.landing), 0);
    grid.Set(shot.landing, shot.colour);
    for (const Cell cell : shot.burst)
        EXPECT_EQ(grid.At(cell), shot.colour);
    grid.Remove(shot.burst);
    Drop(grid, shot.cut_off);
    for (const OrbzapNewRows& batch : shot.new_rows) {
        for (const OrbzapGrid::Row& row : batch.rows)
            grid.MoveDown(row);
        Drop(grid, batch.cut_off);
    }
    return grid;
}

TEST(OrbzapMatchTest, ABurstScoresItsStepOncePerBubbleInTheOrderOfTheSearch) {
    struct Row {
        const char* name;
        Mode mode;
        const Picture& picture;
        int score_before;
        Cells burst;
        int step;
        std::vector<int> increments;
        int score;
        int colours_after; // the next colour is drawn among these
    };
    const Cells four = {UNDER_TOP, {0, 6}, {0, 7}, {0, 8}};
    const Cells three = {UNDER_TOP, {0, 6}, {0, 7}};
    const Row rows[] = {
        {"four with six colours", Mode::Strategy, FOUR_OF_SIX, 0, four, 1, {1, 2, 3, 4}, 10, 6},
        {"four with three colours",
         Mode::Strategy,
         FOUR_OF_THREE,
         5,
         four,
         4,
         {4, 8, 12, 16},
         45,
         3},
        {"three with two colours", Mode::Arcade, THREE_OF_TWO, 0, three, 5, {5, 10, 15}, 30, 2},
        {"sniper counts the shot only", Mode::Sniper, FOUR_OF_SIX, 7, four, 0, {}, 8, 6},
        {"marathon scores as strategy",
         Mode::Marathon,
         FOUR_OF_SIX,
         0,
         four,
         1,
         {1, 2, 3, 4},
         10,
         6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedDraws random;
        OrbzapMatch match(random);
        OrbzapGameState state = GameOn(row.picture, 1, 1, In(row.mode));
        state.score = row.score_before;
        ASSERT_EQ(match.Restore(state), OrbzapRestore::Continued);
        const OrbzapGrid before = match.Grid();
        const auto shot = match.Shoot(UP_X, UP_Y);
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->colour, 1);
        EXPECT_EQ(shot->landing, UNDER_TOP);
        EXPECT_EQ(shot->burst, row.burst);
        EXPECT_EQ(shot->burst_step, row.step);
        EXPECT_EQ(shot->burst_increments, row.increments);
        EXPECT_FALSE(shot->miss);
        EXPECT_FALSE(shot->spare_shot_lost.has_value());
        EXPECT_TRUE(shot->cut_off.bubbles.empty());
        // 1 is still the next colour: the count stays and no rows come.
        EXPECT_TRUE(shot->new_rows.empty());
        EXPECT_EQ(shot->score, row.score);
        EXPECT_EQ(match.Score(), row.score);
        EXPECT_EQ(shot->outcome, Outcome::Aiming);
        EXPECT_EQ(shot->launcher_colour, 1);
        EXPECT_EQ(shot->next_colour, 1);
        EXPECT_EQ(shot->display, (OrbzapSpareDisplay{1, 6}));
        EXPECT_EQ(random.bounds, (std::vector<int>{row.colours_after}));
        EXPECT_EQ(PictureOf(Replayed(before, *shot)), PictureOf(match.Grid()));
    }
}

TEST(OrbzapMatchTest, TwoTouchingBubblesAndTheShotBurstButTwoAloneStay) {
    ScriptedDraws random;
    OrbzapMatch match(random);
    ASSERT_EQ(match.Restore(GameOn(ONLY_TWO, 1, 2, In(Mode::Strategy))), OrbzapRestore::Continued);
    EXPECT_EQ(match.Shoot(UP_X, UP_Y)->burst.size(), 3u);

    ASSERT_EQ(match.Restore(GameOn({".......1"}, 1, 1, In(Mode::Strategy))),
              OrbzapRestore::Continued);
    const auto shot = match.Shoot(UP_X, UP_Y);
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(shot->miss);
    EXPECT_TRUE(shot->burst.empty());
    EXPECT_EQ(match.Grid().GroupOf(UNDER_TOP).size(), 2u);
}

// The burst counts five colours (1 to 5, with the next colour 2) before it takes the
// last 1s away: step 2 for the burst, 2 x 2 = 4 for what falls, although only four
// colours are left by then. Those four bring 7 - 4 = 3 rows before the next shot.
TEST(OrbzapMatchTest, ACutOffScoresItsUnitsWithTheColoursCountedBeforeTheBurst) {
    ScriptedDraws random({4, 0}); // the fall delays, then 0s: rows of 2s, next colour 2
    OrbzapMatch match(random);
    ASSERT_EQ(match.Restore(GameOn(CUT_OFF_OF_FIVE, 1, 2)), OrbzapRestore::Continued);
    const OrbzapGrid before = match.Grid();
    const auto shot = match.Shoot(UP_X, UP_Y);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->burst, (Cells{UNDER_TOP, {0, 6}, {0, 7}}));
    EXPECT_EQ(shot->burst_increments, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(shot->cut_off.bubbles, (std::vector<OrbzapFallingBubble>{
                                         {{3, 4}, 7, 0, 6}, {{2, 5}, 2, 7, 1}, {{1, 5}, 2, 3, 1}}));
    EXPECT_EQ(shot->cut_off.units, 8);
    EXPECT_EQ(shot->cut_off.step, 4);
    EXPECT_EQ(shot->cut_off.increments, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32}));
    EXPECT_EQ(Sum(shot->cut_off.increments), 144);
    EXPECT_EQ(shot->score, 156);

    ASSERT_EQ(shot->new_rows.size(), 1u);
    EXPECT_EQ(shot->new_rows[0].cause, OrbzapRowsCause::ColoursGone);
    EXPECT_EQ(shot->new_rows[0].rows, (std::vector<OrbzapGrid::Row>(3, RowOf(2))));
    EXPECT_TRUE(shot->new_rows[0].cut_off.bubbles.empty());
    EXPECT_EQ(PictureOf(match.Grid()),
              (Picture{"22222222222222", "22222222222222", "22222222222222", "345..........."}));
    EXPECT_EQ(PictureOf(Replayed(before, *shot)), PictureOf(match.Grid()));
    EXPECT_EQ(shot->launcher_colour, 2);
    EXPECT_EQ(shot->next_colour, 2);
    std::vector<int> bounds = {5, 5};
    bounds.insert(bounds.end(), 3 * 14, 4);
    bounds.push_back(4);
    EXPECT_EQ(random.bounds, bounds);
}

TEST(OrbzapMatchTest, MissesUseSpareShotsThenTheReserveBringsRows) {
    struct Row {
        const char* name;
        OrbzapSettings settings;
        const Picture& picture;
        int spare_shots;
        int reserve;
        int timer;
        bool spare_shot_lost;
        int spare_after;
        int reserve_after;
        std::size_t rows;
        int timer_after;
    };
    const Row rows[] = {
        {"first novice miss with six colours", In(Mode::Strategy, NOVICE), MISS_OF_SIX, 0, 0, 0,
         true, 5, 5, 1, 0},
        {"expert", In(Mode::Strategy, EXPERT), MISS_OF_SIX, 0, 0, 0, true, 3, 3, 1, 0},
        {"master", In(Mode::Sniper, MASTER), MISS_OF_SIX, 0, 0, 0, true, 1, 1, 1, 0},
        {"a spare shot is used", In(Mode::Strategy), MISS_OF_SIX, 3, 5, 0, true, 2, 5, 0, 0},
        {"the last spare shot leaves 0", In(Mode::Marathon), MISS_OF_SIX, 1, 5, 0, true, 0, 5, 0,
         0},
        {"the reserve shrinks at each refill", In(Mode::Strategy), MISS_OF_SIX, 0, 3, 0, true, 2, 2,
         1, 0},
        {"two colours: base - 4, five rows", In(Mode::Strategy, NOVICE), MISS_OF_TWO, 0, 0, 0, true,
         1, 1, 5, 0},
        {"never below 0", In(Mode::Strategy, EXPERT), MISS_OF_TWO, 0, 0, 0, true, 0, 0, 5, 0},
        {"arcade misses cost nothing in time", In(Mode::Arcade), MISS_OF_SIX, 3, 5, 2999, false, 3,
         5, 0, 2999},
        {"unless the clock has run out", In(Mode::Arcade), MISS_OF_SIX, 3, 5, 3000, true, 2, 5, 0,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedDraws random;
        OrbzapMatch match(random);
        OrbzapGameState state =
            GameOn(row.picture, 1, 1, row.settings, row.spare_shots, row.reserve);
        state.timer_or_marathon_level = row.timer;
        ASSERT_EQ(match.Restore(state), OrbzapRestore::Continued);
        const OrbzapGrid before = match.Grid();
        const auto shot = match.Shoot(UP_X, UP_Y);
        ASSERT_TRUE(shot.has_value());
        EXPECT_TRUE(shot->miss);
        EXPECT_EQ(shot->landing, UNDER_TOP);
        ASSERT_EQ(shot->spare_shot_lost.has_value(), row.spare_shot_lost);
        if (row.spare_shot_lost) {
            EXPECT_EQ(shot->spare_shot_lost->spare_shots, row.spare_after);
            EXPECT_EQ(shot->spare_shot_lost->reserve, row.reserve_after);
            EXPECT_EQ(shot->spare_shot_lost->rows_due, static_cast<int>(row.rows));
            EXPECT_EQ(shot->spare_shot_lost->display, (OrbzapSpareDisplay{1, 1 + row.spare_after}));
        }
        EXPECT_EQ(match.SpareShots(), row.spare_after);
        EXPECT_EQ(match.Reserve(), row.reserve_after);
        EXPECT_EQ(match.ArcadeTimer(), row.timer_after);
        if (row.rows == 0) {
            EXPECT_TRUE(shot->new_rows.empty());
        } else {
            ASSERT_EQ(shot->new_rows.size(), 1u);
            EXPECT_EQ(shot->new_rows[0].cause, OrbzapRowsCause::SpareShotsOut);
            EXPECT_EQ(shot->new_rows[0].rows, (std::vector<OrbzapGrid::Row>(row.rows, RowOf(1))));
        }
        EXPECT_EQ(shot->display, (OrbzapSpareDisplay{1, 1 + row.spare_after}));
        EXPECT_EQ(shot->outcome, Outcome::Aiming);
        EXPECT_EQ(shot->score, row.settings.mode == Mode::Sniper ? 1 : 0);
        EXPECT_EQ(PictureOf(Replayed(before, *shot)), PictureOf(match.Grid()));
    }
}

// New rows meet the old ones in the other arrangement: the shot bubble in (1, 6)
// hung from (0, 7); moved to (2, 6) it touches neither (1, 5) nor (1, 6), which were
// empty, and falls without points.
TEST(OrbzapMatchTest, BubblesLeftHangingByNewRowsFallWithoutPoints) {
    ScriptedDraws random;
    OrbzapMatch match(random);
    ASSERT_EQ(match.Restore(GameOn(MISS_OF_SIX, 1, 1, {}, 0, 0)), OrbzapRestore::Continued);
    const auto shot = match.Shoot(UP_X, UP_Y);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->new_rows.size(), 1u);
    const OrbzapCutOff& fallen = shot->new_rows[0].cut_off;
    EXPECT_EQ(fallen.bubbles, (std::vector<OrbzapFallingBubble>{{{2, 6}, 1, 0, 1}}));
    EXPECT_EQ(fallen.step, 0);
    EXPECT_TRUE(fallen.increments.empty());
    EXPECT_EQ(match.Score(), 0);
}

TEST(OrbzapMatchTest, ABubbleInTheBottomRowEndsTheGameAtTheNextTurn) {
    for (const Mode mode : {Mode::Strategy, Mode::Sniper}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ScriptedDraws random;
        OrbzapMatch match(random);
        OrbzapGameState state = GameOn(ColumnToRow13(), 1, 1, In(mode));
        state.score = 12;
        ASSERT_EQ(match.Restore(state), OrbzapRestore::Continued);
        const auto shot = match.Shoot(UP_X, UP_Y);
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->landing, (Cell{14, 7}));
        EXPECT_TRUE(shot->miss);
        EXPECT_EQ(shot->outcome, Outcome::Lost);
        EXPECT_EQ(match.Outcome(), Outcome::Lost);
        EXPECT_FALSE(match.IsAiming());
        EXPECT_EQ(shot->score, mode == Mode::Sniper ? 13 : 12); // a lost SNIPER game stays positive
        EXPECT_EQ(shot->launcher_colour, 0);
        EXPECT_EQ(shot->display, (OrbzapSpareDisplay{0, 0}));
        EXPECT_FALSE(match.SavedState().game_in_progress);
        EXPECT_FALSE(match.Shoot(UP_X, UP_Y).has_value());
    }
}

TEST(OrbzapMatchTest, AClearedBoardEndsTheRoundAndSniperKeepsItsShotsNegated) {
    struct Row {
        Mode mode;
        int score_before;
        int score;
    };
    for (const Row& row : std::vector<Row>{
             {Mode::Strategy, 0, 36}, // one colour: step 6, 6 + 12 + 18
             {Mode::Arcade, 10, 46},
             {Mode::Sniper, 4, -5},
         }) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        ScriptedDraws random;
        OrbzapMatch match(random);
        OrbzapGameState state = GameOn(ONLY_TWO, 1, 1, In(row.mode));
        state.score = row.score_before;
        ASSERT_EQ(match.Restore(state), OrbzapRestore::Continued);
        const auto shot = match.Shoot(UP_X, UP_Y);
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->outcome, Outcome::Cleared);
        EXPECT_EQ(shot->score, row.score);
        EXPECT_FALSE(match.IsAiming());
        EXPECT_TRUE(random.bounds.empty());
        const OrbzapGameState saved = match.SavedState();
        EXPECT_FALSE(saved.game_in_progress);
        EXPECT_EQ(saved.cells, OrbzapGrid::SavedCells{});
    }
}

// Level 4 cleared: the next board makes a cell black at a draw of at most 5 + 1.
TEST(OrbzapMatchTest, MarathonGoesOnToTheNextBoardWithItsScoreAndMoreBlackBubbles) {
    ScriptedDraws random;
    OrbzapMatch match(random);
    OrbzapGameState state = GameOn(ONLY_TWO, 1, 1, In(Mode::Marathon));
    state.score = 500;
    state.timer_or_marathon_level = 4;
    ASSERT_EQ(match.Restore(state), OrbzapRestore::Continued);
    // (0, 0) black at 6, (0, 1) coloured at 7 and given colour 3; then 50 for every
    // draw: coloured cells of colour 6 (draws are kept below their bound).
    random.Script({6, 7, 2}, 50);
    const auto shot = match.Shoot(UP_X, UP_Y);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->outcome, Outcome::NextBoard);
    EXPECT_EQ(shot->marathon_level, 5);
    EXPECT_EQ(shot->score, 536);
    EXPECT_TRUE(match.IsAiming());
    EXPECT_EQ(match.MarathonLevel(), 5);
    EXPECT_EQ(match.Grid().At({0, 0}), 7);
    EXPECT_EQ(match.Grid().At({0, 1}), 3);
    EXPECT_EQ(match.Grid().At({6, 13}), 6);
    EXPECT_FALSE(match.Grid().RowHasBubble(7));
    EXPECT_EQ(random.bounds[0], 100);
    EXPECT_EQ(match.SpareShots(), 0);
    EXPECT_EQ(match.Reserve(), 0);
    EXPECT_EQ(shot->launcher_colour, 6);
    const OrbzapGameState saved = match.SavedState();
    EXPECT_TRUE(saved.game_in_progress);
    EXPECT_EQ(saved.timer_or_marathon_level, 5);
    EXPECT_EQ(saved.score, 536);

    // A new game starts again from level 0 and no points.
    match.NewGame();
    EXPECT_EQ(match.MarathonLevel(), 0);
    EXPECT_EQ(match.Score(), 0);
}

// At the top level every draw makes a black bubble; each row still gets one
// coloured bubble (column and colour drawn), so the board is played, not cleared
// again and again.
TEST(OrbzapMatchTest, MarathonStopsAtItsTopLevelAndNeverDealsABoardWithoutColour) {
    ScriptedDraws random;
    OrbzapMatch match(random);
    OrbzapGameState state = GameOn(ONLY_TWO, 1, 1, In(Mode::Marathon));
    state.score = 70;
    state.timer_or_marathon_level = OrbzapMatch::MAX_MARATHON_LEVEL;
    ASSERT_EQ(match.Restore(state), OrbzapRestore::Continued);
    const auto shot = match.Shoot(UP_X, UP_Y);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->outcome, Outcome::NextBoard);
    EXPECT_EQ(match.MarathonLevel(), 98);
    EXPECT_EQ(PictureOf(match.Grid()), (Picture(7, "17777777777777")));
    ASSERT_TRUE(match.IsAiming());
    const auto next = match.Shoot(UP_X, UP_Y);
    ASSERT_TRUE(next.has_value());
    EXPECT_NE(next->outcome, Outcome::NextBoard);

    // A saved board of black bubbles only holds no colour: a new board at that level.
    OrbzapMatch restored(random);
    state.cells = GridFrom({"77777777777777", "7777"}).SavedCellsOf();
    EXPECT_EQ(restored.Restore(state), OrbzapRestore::NewBoard);
    EXPECT_EQ(restored.MarathonLevel(), 98);
    EXPECT_EQ(restored.Score(), 70);
    EXPECT_TRUE(restored.IsAiming());
    EXPECT_TRUE(restored.Grid().HasColouredBubble());
}

TEST(OrbzapMatchTest, TheArcadeClockTakesASpareShotEveryThreeSecondsOfAiming) {
    ScriptedDraws random;
    OrbzapMatch match(random);
    ASSERT_EQ(match.Restore(GameOn(MISS_OF_SIX, 1, 1, In(Mode::Arcade), 1, 2)),
              OrbzapRestore::Continued);
    EXPECT_FALSE(match.PassTime(5000).has_value()); // the first tick only starts the clock
    EXPECT_EQ(match.ArcadeTimer(), 0);
    EXPECT_FALSE(match.PassTime(2969).has_value());
    EXPECT_FALSE(match.PassTime(30).has_value());
    EXPECT_EQ(match.ArcadeTimer(), 2999);
    auto time_up = match.PassTime(1);
    ASSERT_TRUE(time_up.has_value());
    EXPECT_EQ(time_up->loss.spare_shots, 0);
    EXPECT_TRUE(time_up->new_rows.empty());
    EXPECT_EQ(time_up->outcome, Outcome::Aiming);
    EXPECT_EQ(time_up->display, (OrbzapSpareDisplay{1, 1}));
    EXPECT_EQ(match.ArcadeTimer(), 0);

    // A long tick costs one spare shot, not several; with none left the reserve
    // refills them and a row comes.
    time_up = match.PassTime(10000);
    ASSERT_TRUE(time_up.has_value());
    EXPECT_EQ(time_up->loss.spare_shots, 1);
    EXPECT_EQ(time_up->loss.reserve, 1);
    ASSERT_EQ(time_up->new_rows.size(), 1u);
    EXPECT_EQ(time_up->new_rows[0].rows.size(), 1u);
    EXPECT_EQ(match.ArcadeTimer(), 0);
    // The rows' animation is not aiming: the clock starts again.
    EXPECT_FALSE(match.PassTime(5000).has_value());
    EXPECT_EQ(match.ArcadeTimer(), 0);
    EXPECT_FALSE(match.PassTime(1200).has_value());

    // The timer goes on across shots; each new turn starts the clock afresh.
    ASSERT_TRUE(match.Shoot(200, 100).has_value());
    EXPECT_EQ(match.ArcadeTimer(), 1200);
    EXPECT_FALSE(match.PassTime(5000).has_value());
    EXPECT_EQ(match.ArcadeTimer(), 1200);
}

TEST(OrbzapMatchTest, TheClockIsArcadeOnlyAndRowsItBringsCanLoseAtOnce) {
    ScriptedDraws random;
    OrbzapMatch strategy(random);
    ASSERT_EQ(strategy.Restore(GameOn(MISS_OF_SIX, 1, 1, In(Mode::Strategy))),
              OrbzapRestore::Continued);
    EXPECT_FALSE(strategy.PassTime(1).has_value());
    EXPECT_FALSE(strategy.PassTime(100000).has_value());
    EXPECT_EQ(strategy.SpareShots(), 5);

    // No spare shot left: a row pushes row 13 into the bottom row. With two colours
    // five rows are due and the second is not added; with six only one is, and the
    // game is lost at once, since no shot could leave the launcher. (A full field,
    // as a lone column would break apart in the new arrangement and fall.)
    Picture six_colours;
    for (int row = 0; row <= 13; ++row)
        six_colours.push_back(std::string(OrbzapGrid::COLUMNS, static_cast<char>('1' + row % 6)));
    struct Row {
        const char* name;
        Picture picture;
        int rows_due;
    };
    for (const Row& row : std::vector<Row>{
             {"two colours", ColumnToRow13(), 5},
             {"six colours", six_colours, 1},
         }) {
        SCOPED_TRACE(row.name);
        OrbzapMatch arcade(random);
        ASSERT_EQ(arcade.Restore(GameOn(row.picture, 2, 3, In(Mode::Arcade), 0, 0)),
                  OrbzapRestore::Continued);
        arcade.PassTime(0);
        const auto time_up = arcade.PassTime(3000);
        ASSERT_TRUE(time_up.has_value());
        EXPECT_EQ(time_up->loss.rows_due, row.rows_due);
        ASSERT_EQ(time_up->new_rows.size(), 1u);
        EXPECT_EQ(time_up->new_rows[0].rows.size(), 1u);
        EXPECT_EQ(time_up->outcome, Outcome::Lost);
        EXPECT_FALSE(arcade.IsAiming());
        EXPECT_FALSE(arcade.PassTime(3000).has_value());
    }
}

TEST(OrbzapMatchTest, ATapLevelWithOrBelowTheLauncherDoesNothing) {
    ScriptedDraws random;
    OrbzapMatch match(random, In(Mode::Sniper));
    ASSERT_EQ(match.Restore(GameOn(FOUR_OF_SIX, 1, 1, In(Mode::Sniper))), OrbzapRestore::Continued);
    const OrbzapGameState before = match.SavedState();
    for (const int y : {308, 309, 319, 100000}) {
        EXPECT_FALSE(match.Aim(UP_X, y).has_value());
        EXPECT_FALSE(match.Shoot(UP_X, y).has_value());
    }
    EXPECT_EQ(match.SavedState(), before);
    EXPECT_TRUE(random.bounds.empty());
    EXPECT_EQ(match.Aim(UP_X, 307)->Landing(), UNDER_TOP);
    EXPECT_EQ(match.SavedState(), before); // aiming changes nothing either
}

// 98 colour draws cycling through 1 to 6, the next colour 3, then the launcher takes
// it and the next colour is drawn (1). A straight shot lands in (7, 6) under (6, 6)
// and (6, 7), coloured 1 and 2: the first miss of the game.
TEST(OrbzapMatchTest, ANewGameDealsSevenRowsAndItsFirstMissBringsARow) {
    std::vector<int> script;
    for (int cell = 0; cell < 98; ++cell)
        script.push_back(cell % 6);
    script.insert(script.end(), {2, 0});
    ScriptedDraws random(script);
    OrbzapMatch match(random, In(Mode::Strategy, NOVICE));
    match.NewGame();
    EXPECT_TRUE(random.PlayedAll());
    EXPECT_EQ(random.bounds, std::vector<int>(100, 6));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 14; ++column)
            ASSERT_EQ(match.Grid().At({row, column}), 1 + (row * 14 + column) % 6);
    }
    EXPECT_FALSE(match.Grid().RowHasBubble(7));
    EXPECT_EQ(match.LauncherColour(), 3);
    EXPECT_EQ(match.NextColour(), 1);
    EXPECT_EQ(match.SpareShots(), 0);
    EXPECT_EQ(match.Reserve(), 0);
    EXPECT_EQ(match.Score(), 0);
    EXPECT_EQ(match.SpareDisplay(), (OrbzapSpareDisplay{1, 1}));
    EXPECT_EQ(match.Label(), "STN");
    // Left before any point: nothing to continue.
    EXPECT_FALSE(match.SavedState().game_in_progress);

    const auto shot = match.Shoot(UP_X, UP_Y);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->landing, (Cell{7, 6}));
    EXPECT_TRUE(shot->miss);
    ASSERT_TRUE(shot->spare_shot_lost.has_value());
    EXPECT_EQ(shot->spare_shot_lost->rows_due, 1);
    ASSERT_EQ(shot->new_rows.size(), 1u);
    EXPECT_EQ(shot->new_rows[0].rows.size(), 1u);
    EXPECT_EQ(match.SpareShots(), 5);
    EXPECT_EQ(shot->launcher_colour, 1);
    EXPECT_FALSE(match.SavedState().game_in_progress);
}

TEST(OrbzapMatchTest, LeavingKeepsAGameThatScoredOrClimbedAMarathonLevel) {
    struct Row {
        const char* name;
        Mode mode;
        int score;
        int marathon_level;
        bool in_progress;
    };
    for (const Row& row : std::vector<Row>{
             {"strategy without points", Mode::Strategy, 0, 0, false},
             {"strategy with points", Mode::Strategy, 1, 0, true},
             {"sniper after a shot", Mode::Sniper, 1, 0, true},
             {"marathon on its first board without points", Mode::Marathon, 0, 0, false},
             {"marathon after a cleared board", Mode::Marathon, 0, 1, true},
         }) {
        SCOPED_TRACE(row.name);
        ScriptedDraws random;
        OrbzapMatch match(random);
        OrbzapGameState state = GameOn(FOUR_OF_SIX, 1, 1, In(row.mode));
        state.score = row.score;
        state.timer_or_marathon_level = row.marathon_level;
        ASSERT_EQ(match.Restore(state), OrbzapRestore::Continued);
        state.game_in_progress = row.in_progress;
        EXPECT_EQ(match.SavedState(), state);
    }
}

TEST(OrbzapMatchTest, ASavedGameContinuesExactlyAsItWasLeft) {
    SeededDraws random(5);
    OrbzapMatch match(random, In(Mode::Arcade, EXPERT, false));
    match.NewGame();
    for (int shot = 0; shot < 6 && match.IsAiming(); ++shot) {
        match.Shoot(40 + 45 * shot, 120);
        match.PassTime(0);
        match.PassTime(1100);
    }
    ASSERT_TRUE(match.IsAiming());
    const OrbzapGameState saved = match.SavedState();
    EXPECT_EQ(saved.mode, 1);
    EXPECT_EQ(saved.level, 1);
    EXPECT_FALSE(saved.slippy_bubbles);

    // Through the saved board's bytes, as the files carry it.
    OrbzapGameState read = saved;
    read.cells = {};
    read.SetBoard(saved.Board());
    EXPECT_EQ(read, saved);
    EXPECT_EQ(saved.Board()[196], 0);
    EXPECT_EQ(saved.Board()[197], 0);

    OrbzapMatch continued(random);
    ASSERT_EQ(continued.Restore(read), OrbzapRestore::Continued);
    EXPECT_EQ(continued.Settings(), In(Mode::Arcade, EXPERT, false));
    EXPECT_EQ(continued.Grid(), match.Grid());
    EXPECT_EQ(continued.LauncherColour(), match.LauncherColour());
    EXPECT_EQ(continued.NextColour(), match.NextColour());
    EXPECT_EQ(continued.ArcadeTimer(), match.ArcadeTimer());
    EXPECT_EQ(continued.SavedState(), saved);
}

TEST(OrbzapMatchTest, RestoreRefusesDamagedStatesAndChangesNothing) {
    const OrbzapGameState sound = GameOn(FOUR_OF_SIX, 1, 1, In(Mode::Marathon));
    struct Row {
        const char* name;
        void (*damage)(OrbzapGameState&);
    };
    const Row rows[] = {
        {"not in progress", [](OrbzapGameState& s) { s.game_in_progress = false; }},
        {"mode 4", [](OrbzapGameState& s) { s.mode = 4; }},
        {"level 3", [](OrbzapGameState& s) { s.level = 3; }},
        {"a cell of 8", [](OrbzapGameState& s) { s.cells[100] = 8; }},
        {"a cell of 255", [](OrbzapGameState& s) { s.cells[0] = 255; }},
        {"marathon level 99", [](OrbzapGameState& s) { s.timer_or_marathon_level = 99; }},
        {"marathon level -1", [](OrbzapGameState& s) { s.timer_or_marathon_level = -1; }},
        {"launcher colour 0", [](OrbzapGameState& s) { s.launcher_colour = 0; }},
        {"next colour 7", [](OrbzapGameState& s) { s.next_colour = 7; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedDraws random;
        OrbzapMatch match(random);
        ASSERT_EQ(match.Restore(GameOn(MISS_OF_TWO, 3, 4, In(Mode::Sniper))),
                  OrbzapRestore::Continued);
        const OrbzapGameState before = match.SavedState();
        OrbzapGameState damaged = sound;
        row.damage(damaged);
        EXPECT_EQ(match.Restore(damaged), OrbzapRestore::Refused);
        EXPECT_EQ(match.SavedState(), before);
    }
    ScriptedDraws random;
    OrbzapMatch match(random);
    OrbzapGameState top = sound;
    top.timer_or_marathon_level = 98;
    EXPECT_EQ(match.Restore(top), OrbzapRestore::Continued);
}

TEST(OrbzapMatchTest, ABoardWithoutColourIsReplacedWhenContinued) {
    struct Row {
        Mode mode;
        int score;
        int level_or_timer;
    };
    for (const Row& row : std::vector<Row>{
             {Mode::Strategy, 0, 0}, // a new game: score and timer start again
             {Mode::Arcade, 0, 0},
             {Mode::Marathon, 300, 3}, // the next board of a marathon
         }) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        ScriptedDraws random;
        OrbzapMatch match(random);
        OrbzapGameState state = GameOn({}, 0, 0, In(row.mode));
        state.score = 300;
        state.timer_or_marathon_level = 3;
        EXPECT_EQ(match.Restore(state), OrbzapRestore::NewBoard);
        EXPECT_TRUE(match.IsAiming());
        EXPECT_TRUE(match.Grid().RowHasBubble(6));
        EXPECT_EQ(match.Score(), row.score);
        EXPECT_EQ(match.SavedState().timer_or_marathon_level, row.level_or_timer);
        EXPECT_TRUE(OrbzapGrid::IsColour(match.LauncherColour()));
    }
}

// A tap whose landing bursts, if one of a few random taps finds it; else the first.
std::pair<int, int> HopefulTap(const OrbzapMatch& match, std::mt19937& taps) {
    std::uniform_int_distribution<int> tap_x(-40, 360);
    std::uniform_int_distribution<int> tap_y(-200, 307);
    const std::pair<int, int> first{tap_x(taps), tap_y(taps)};
    for (int attempt = 0; attempt < 60; ++attempt) {
        const int x = tap_x(taps);
        const int y = tap_y(taps);
        const auto path = match.Aim(x, y);
        if (!path)
            continue;
        OrbzapGrid grid = match.Grid();
        grid.Set(path->Landing(), match.LauncherColour());
        if (static_cast<int>(grid.GroupOf(path->Landing()).size()) >= OrbzapMatch::BURST_SIZE)
            return {x, y};
    }
    return first;
}

// Whole games at random in every mode, level and behaviour, half of them from a
// small board of two colours so that boards get cleared too: every report replays
// to the board the rules hold, its increments add up to the score, a game that aims
// has a clear bottom row and colours to shoot, and its saved state continues.
TEST(OrbzapMatchTest, RandomGamesStaySoundShotAfterShot) {
    SeededDraws random(99);
    std::mt19937 taps(4);
    std::uniform_int_distribution<int> two_colours(1, 2);
    std::map<Outcome, int> outcomes;
    for (int game = 0; game < 48; ++game) {
        const OrbzapSettings settings =
            In(static_cast<Mode>(game % 4), game / 4 % 3, game / 12 % 2 == 0);
        SCOPED_TRACE(::testing::Message() << "game " << game);
        OrbzapMatch match(random, settings);
        if (game % 2 == 0) {
            match.NewGame();
        } else {
            Picture small(2);
            for (std::string& row : small) {
                for (int column = 0; column < OrbzapGrid::COLUMNS; ++column)
                    row += static_cast<char>('0' + two_colours(taps));
            }
            ASSERT_EQ(match.Restore(GameOn(small, 1, 2, settings, 2, 2)), OrbzapRestore::Continued);
        }
        for (int turn = 0; turn < 400 && match.IsAiming(); ++turn) {
            if (settings.mode == Mode::Arcade && turn % 3 == 0) {
                match.PassTime(0);
                match.PassTime(OrbzapMatch::ARCADE_TIME_LIMIT_MS);
                if (!match.IsAiming())
                    break;
                ASSERT_FALSE(match.Grid().RowHasBubble(OrbzapGrid::LOSING_ROW));
            }
            const OrbzapGrid before = match.Grid();
            const auto [x, y] = HopefulTap(match, taps);
            const auto shot = match.Shoot(x, y);
            ASSERT_TRUE(shot.has_value());
            ++outcomes[shot->outcome];
            if (shot->outcome != Outcome::NextBoard) {
                ASSERT_EQ(PictureOf(Replayed(before, *shot)), PictureOf(match.Grid()));
            }
            const int points = Sum(shot->burst_increments) + Sum(shot->cut_off.increments);
            if (shot->outcome == Outcome::Cleared && settings.mode == Mode::Sniper) {
                ASSERT_EQ(shot->score, -shot->score_before);
            } else {
                ASSERT_EQ(shot->score, shot->score_before + points);
            }
            ASSERT_LE(match.MarathonLevel(), OrbzapMatch::MAX_MARATHON_LEVEL);
            if (!match.IsAiming())
                break;
            ASSERT_FALSE(match.Grid().RowHasBubble(OrbzapGrid::LOSING_ROW));
            ASSERT_TRUE(match.Grid().HasColouredBubble());
            ASSERT_TRUE(OrbzapGrid::IsColour(match.LauncherColour()));
            const std::vector<int> present = match.PresentColours();
            ASSERT_NE(std::find(present.begin(), present.end(), match.NextColour()), present.end());
            OrbzapGameState saved = match.SavedState();
            saved.game_in_progress = true;
            OrbzapMatch continued(random);
            ASSERT_EQ(continued.Restore(saved), OrbzapRestore::Continued);
            ASSERT_EQ(continued.SavedState().cells, saved.cells);
        }
    }
    // The games went through every way a round ends.
    EXPECT_GT(outcomes[Outcome::Lost], 0);
    EXPECT_GT(outcomes[Outcome::Cleared], 0);
    EXPECT_GT(outcomes[Outcome::NextBoard], 0);
}

} // namespace
} // namespace orvela
