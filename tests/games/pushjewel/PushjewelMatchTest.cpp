// A game of Pushjewel: the scores of a move in every mode, misses and the reserve,
// cleared colours, new gems, the end of a game, the new game, the ARCADE timer,
// taps that launch nothing, and a game saved and continued.

#include "games/pushjewel/PushjewelMatch.h"
#include "tests/games/pushjewel/PushjewelFixture.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::BoardFrom;
using testing::GameOn;
using testing::PictureOf;
using testing::ScriptedRandom;

using Cell = PushjewelCell;
using Kind = PushjewelMissesNotice::Kind;
using Mode = PushjewelMode;
using Outcome = PushjewelOutcome;
using Picture = std::vector<std::string>;

// Plays Pushjewel on boards drawn as text, with scripted chance, so that every expected number can
// be worked out by hand. A test usually restores a state into a match, launches a gem from a ring
// cell, and compares the returned move with what the match itself then says. A launch slides the
// gem, removes groups of four or more, and either scores them or counts a miss; it may then bring
// new gems and end the game. Restore comes before StartWaiting, because a restored state carries
// its own move timer.
constexpr int EASYRIDE = PushjewelSettings::EASYRIDE;
constexpr int NORMAL = PushjewelSettings::NORMAL;

// Colour 1 launched down column 5 lands on (11, 5), next to row 11's 1s: a group
// of four with ".111", of five with "1111". (1, 1) and (1, 11) keep colours 2 and 1
// on the board.
const Picture FOUR = {"2.........1", "", "", "", "", "", "", "", "", "", ".111"};
const Picture FIVE = {"2.........1", "", "", "", "", "", "", "", "", "", "1111"};
// Colour 1 launched down column 6 pushes the 2 of (5, 6) to (11, 6) and lands on
// (10, 6): a group of four 1s in row 10, then one of four 2s in row 11.
const Picture TWO_GROUPS = {"2.........1", "",         "", "", ".....2", "", "", "", "",
                            "..111",       "......222"};
// The same moves clearing colour 1, and colours 1 and 2.
const Picture FOUR_CLEARS_ONE = {"2.3", "", "", "", "", "", "", "", "", "", ".111"};
// Once the four 1s are gone only the 2 stands. A single remaining colour changes the allowance of
// misses, the number of new gems and the wording of the notice.
const Picture FOUR_LEAVES_ONE_COLOUR = {"2", "", "", "", "", "", "", "", "", "", ".111"};
// Both groups vanish and leave only the 3, so one launch clears two colours.
const Picture TWO_GROUPS_CLEAR_TWO = {"3", "", "", "",      ".....2",   "",
                                      "",  "", "", "..111", "......222"};
// Nothing remains after the group is removed, which wins the game.
const Picture ONLY_FOUR = {"", "", "", "", "", "", "", "", "", "", ".111"};
// Colour 2 launched down column 6 touches nothing of its colour.
const Picture MISS_TWO_COLOURS = {"2.3"};
// The launched gem is a 2 as well, so the board still holds one colour after it lands.
const Picture MISS_ONE_COLOUR = {"2"};

constexpr Cell TOP_OF_5{0, 5};
constexpr Cell TOP_OF_6{0, 6};

PushjewelSettings Settings(Mode mode, int level = EASYRIDE,
                           PushjewelType type = PushjewelType::Unicolor) {
    return {type, mode, level};
}

// Every other cell, colours by (row + column) parity: 1 on even, 2 on odd.
Picture Checkerboard() {
    // Neighbours up, down, left and right always differ in parity, so no two gems of one colour
    // join and even a full board holds no group.
    Picture rows;
    for (int row = 1; row <= 11; ++row) {
        std::string line;
        for (int column = 1; column <= 11; ++column)
            line += (row + column) % 2 == 0 ? '1' : '2';
        rows.push_back(line);
    }
    return rows;
}

std::vector<int> GroupSizes(const PushjewelMove& move) {
    std::vector<int> sizes;
    for (const auto& group : move.groups)
        sizes.push_back(static_cast<int>(group.cells.size()));
    return sizes;
}

// Joins the points of all groups in order, which shows whether the second group counts on from the
// first.
std::vector<int> AllPoints(const PushjewelMove& move) {
    std::vector<int> points;
    for (const auto& group : move.groups)
        points.insert(points.end(), group.points.begin(), group.points.end());
    return points;
}

std::vector<int> ScoresAfterGroups(const PushjewelMove& move) {
    std::vector<int> scores;
    for (const auto& group : move.groups)
        scores.push_back(group.score_after);
    return scores;
}

TEST(PushjewelMatchTest, GroupsScoreByModeGemByGem) {
    struct Row {
        const char* name;
        Mode mode;
        const Picture& picture;
        Cell ring;
        int score_before;
        std::uint32_t launched_at; // the wait began at 1000
        std::vector<int> points;
        std::vector<int> scores_after_groups;
        int score;
    };
    // Gem k of a move earns k times a base, counted on across groups. With base 10, four gems give
    // 10 + 20 + 30 + 40 = 100, and the next four, 50 to 80, add 260 to make 360. In ARCADE the
    // base is 10 less the full seconds waited: a launch at 4500 comes 3 full seconds after 1000,
    // so the base is 7 and four gems give 70; after 12 seconds it is 0. SNIPER earns nothing for
    // gems, and its one point for the move is added after the groups, hence 5, 5 and then 6.
    const Row rows[] = {
        {"strategy, five gems",
         Mode::Strategy,
         FIVE,
         TOP_OF_5,
         0,
         1000,
         {10, 20, 30, 40, 50},
         {150},
         150},
        {"strategy, four gems",
         Mode::Strategy,
         FOUR,
         TOP_OF_5,
         30,
         1000,
         {10, 20, 30, 40},
         {130},
         130},
        {"shoot-out, four gems",
         Mode::ShootOut,
         FOUR,
         TOP_OF_5,
         0,
         1000,
         {10, 20, 30, 40},
         {100},
         100},
        {"strategy, the second group goes on from 50",
         Mode::Strategy,
         TWO_GROUPS,
         TOP_OF_6,
         0,
         1000,
         {10, 20, 30, 40, 50, 60, 70, 80},
         {100, 360},
         360},
        {"arcade after 3.5 s", Mode::Arcade, FOUR, TOP_OF_5, 0, 4500, {7, 14, 21, 28}, {70}, 70},
        {"arcade, the second group goes on",
         Mode::Arcade,
         TWO_GROUPS,
         TOP_OF_6,
         0,
         4999,
         {7, 14, 21, 28, 35, 42, 49, 56},
         {70, 252},
         252},
        {"arcade after 12 s", Mode::Arcade, FOUR, TOP_OF_5, 40, 13000, {0, 0, 0, 0}, {40}, 40},
        {"sniper counts the move only",
         Mode::Sniper,
         TWO_GROUPS,
         TOP_OF_6,
         5,
         1000,
         {0, 0, 0, 0, 0, 0, 0, 0},
         {5, 5},
         6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedRandom random;
        PushjewelMatch match(random, Settings(row.mode));
        PushjewelGameState state = GameOn(row.picture, 1);
        state.score = row.score_before;
        ASSERT_TRUE(match.Restore(state));
        // Follows Restore, which would otherwise set the timer back to the state's 0 and make
        // every ARCADE launch worth the full 10.
        match.StartWaiting(1000);
        const auto move = match.Launch(row.ring, row.launched_at);
        ASSERT_TRUE(move.has_value());
        EXPECT_FALSE(move->miss);
        EXPECT_EQ(AllPoints(*move), row.points);
        EXPECT_EQ(ScoresAfterGroups(*move), row.scores_after_groups);
        EXPECT_EQ(move->score, row.score);
        EXPECT_EQ(match.Score(), row.score);
        EXPECT_EQ(move->misses.kind, Kind::None);
        // The 2 and the 1 in row 1 survive every move here, so no colour is cleared and no new
        // gems are due.
        EXPECT_EQ(move->cleared_colours, 0);
        EXPECT_TRUE(move->new_gems.empty());
        EXPECT_EQ(move->outcome, Outcome::Waiting);
        EXPECT_EQ(match.MoveTimer(), 0u); // the colours advanced
    }
}

TEST(PushjewelMatchTest, AGroupOfThreeStaysAndTheMoveIsAMiss) {
    ScriptedRandom random;
    PushjewelMatch match(random);
    // The 1 lands on (11, 5) beside the 1s of columns 3 and 4: three in a row, one short of a
    // group that clears.
    ASSERT_TRUE(match.Restore(GameOn({"2", "", "", "", "", "", "", "", "", "", "..11"}, 1)));
    const auto move = match.Launch(TOP_OF_5, 0);
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(move->miss);
    EXPECT_TRUE(move->groups.empty());
    EXPECT_EQ(match.Board().GroupOf({11, 5}).size(), 3u);
    EXPECT_EQ(match.Score(), 0);
}

// The report of a move, played on the board as it was, gives the board as it is.
TEST(PushjewelMatchTest, TheReportReplaysTheWholeMove) {
    ScriptedRandom random;
    PushjewelMatch match(random);
    PushjewelGameState state = GameOn(TWO_GROUPS_CLEAR_TWO, 1);
    // Side 0 launches the 1 while the others hold 3. The next colours are all 1, a colour this
    // move clears, so they have to be replaced before a side may take them.
    state.side_colours = {3, 3, 3, 3};
    state.side_colours[0] = 1;
    ASSERT_TRUE(match.Restore(state));
    // Taken before the launch, since the match changes its own board during it.
    PushjewelBoard replayed = match.Board();

    const auto move = match.Launch(TOP_OF_6, 0);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->side, 0);
    EXPECT_EQ(move->colour, 1);
    // The 1 stops at (4, 6) above the 2 of (5, 6); that 2 has six free cells down to row 11, so
    // the 1 also travels six, to (10, 6).
    EXPECT_EQ(move->slide, (PushjewelSlide{TOP_OF_6, {4, 6}, {10, 6}, true, {5, 6}, {11, 6}, 2}));
    ASSERT_EQ(GroupSizes(*move), (std::vector<int>{4, 4}));
    EXPECT_EQ(move->groups[0].colour, 1);
    EXPECT_EQ(move->groups[1].colour, 2);
    // A group's list opens with the gem that formed it. The moving gem's group comes first and the
    // pushed gem's second, an order that fixes the points of each gem.
    EXPECT_EQ(move->groups[0].cells.front(), (Cell{10, 6}));
    EXPECT_EQ(move->groups[1].cells.front(), (Cell{11, 6}));
    EXPECT_EQ(move->new_gems.size(), 8u); // EASYRIDE with one colour left: (3 - 1) x 2 + 4

    const PushjewelSlide& slide = move->slide;
    // Same order as the move: empty the old cell, set the pushed gem, then set the moving one.
    // Otherwise a short push could erase the gem that has just landed.
    if (slide.pushed) {
        replayed.Set(slide.pushed_from, 0);
        replayed.Set(slide.pushed_to, slide.pushed_colour);
    }
    replayed.Set(slide.to, move->colour);
    for (const auto& group : move->groups) {
        for (const Cell cell : group.cells)
            EXPECT_EQ(replayed.At(cell), group.colour);
        // Groups leave the copy before new gems are placed, as a new gem may fall on a cell that a
        // group has just freed.
        replayed.Remove(group.cells);
    }
    for (const auto& gem : move->new_gems) {
        EXPECT_EQ(replayed.At(gem.cell), 0);
        // New gems take only colours still on the board, and the 3 is the last one.
        EXPECT_EQ(gem.colour, 3);
        replayed.Set(gem.cell, gem.colour);
    }
    EXPECT_EQ(PictureOf(replayed), PictureOf(match.Board()));
    // The cleared next colour was replaced, then the sides took the next colours.
    EXPECT_EQ(match.Colours().Sides(), (PushjewelSideColours::Colours{3, 3, 3, 3}));
    EXPECT_EQ(match.LastSide(), 0);
}

TEST(PushjewelMatchTest, MissesCountDownAndTheReserveRefillsThem) {
    struct Row {
        const char* name;
        Mode mode;
        int level;
        const Picture& picture;
        int misses_left;
        int reserve;
        Kind kind;
        std::string text;
        int misses_after;
        // A miss with 0 left takes the reserve as the new allowance and lowers the reserve by one:
        // 4 gives 4 misses and leaves 3. A reserve of 0 gives 0 misses and would fall to -1, so it
        // is worked out afresh from the level and the colours present, here 11 at EASYRIDE and 8
        // at NORMAL with two colours.
        int reserve_after;
        // Twice the level's full number of colours less those present, plus 4. With two colures
        // present that is (3 - 2) x 2 + 4 = 6 at EASYRIDE and (6 - 2) x 2 + 4 = 12 at NORMAL.
        std::size_t new_gems;
        Outcome outcome;
    };
    // Outside SHOOT-OUT the notice is a bare number while two colours are present and a sentence
    // once one is left, with MISS in the singular for 1. In SHOOT-OUT the count decides: sentences
    // begin at 7 for EASYRIDE, at 5 for level 1 and at 3 for level 2. A miss at 0 loses there at
    // once, leaving -1, because no reserve steps in. In the other modes a refill with a single
    // colour left loses too, before any new gem arrives.
    const Row rows[] = {
        {"strategy shows the number", Mode::Strategy, EASYRIDE, MISS_TWO_COLOURS, 3, 5,
         Kind::Number, "2", 2, 5, 0, Outcome::Waiting},
        {"one colour left spells it out", Mode::Strategy, EASYRIDE, MISS_ONE_COLOUR, 2, 5,
         Kind::Message, "YOU HAVE 1 MISS LEFT", 1, 5, 0, Outcome::Waiting},
        {"arcade, one colour left", Mode::Arcade, EASYRIDE, MISS_ONE_COLOUR, 3, 5, Kind::Message,
         "YOU HAVE 2 MISSES LEFT", 2, 5, 0, Outcome::Waiting},
        {"shoot-out spells out 7", Mode::ShootOut, EASYRIDE, MISS_TWO_COLOURS, 8, 0, Kind::Message,
         "YOU HAVE 7 MISSES LEFT", 7, 0, 0, Outcome::Waiting},
        {"shoot-out shows 8 as a number", Mode::ShootOut, EASYRIDE, MISS_TWO_COLOURS, 9, 0,
         Kind::Number, "8", 8, 0, 0, Outcome::Waiting},
        {"shoot-out level 1 spells out 5", Mode::ShootOut, 1, MISS_TWO_COLOURS, 6, 0, Kind::Message,
         "YOU HAVE 5 MISSES LEFT", 5, 0, 0, Outcome::Waiting},
        {"shoot-out level 1 shows 6", Mode::ShootOut, 1, MISS_TWO_COLOURS, 7, 0, Kind::Number, "6",
         6, 0, 0, Outcome::Waiting},
        {"shoot-out level 2 spells out 3", Mode::ShootOut, 2, MISS_TWO_COLOURS, 4, 0, Kind::Message,
         "YOU HAVE 3 MISSES LEFT", 3, 0, 0, Outcome::Waiting},
        {"shoot-out below 0 loses", Mode::ShootOut, EASYRIDE, MISS_TWO_COLOURS, 0, 0, Kind::None,
         "", -1, 0, 0, Outcome::Lost},
        {"the reserve refills and new gems come", Mode::Strategy, EASYRIDE, MISS_TWO_COLOURS, 0, 4,
         Kind::None, "", 4, 3, 6, Outcome::Waiting},
        {"a reserve below 0 is recomputed", Mode::Sniper, EASYRIDE, MISS_TWO_COLOURS, 0, 0,
         Kind::None, "", 0, 11, 6, Outcome::Waiting},
        {"normal level's formulas", Mode::Arcade, NORMAL, MISS_TWO_COLOURS, 0, 0, Kind::None, "", 0,
         8, 12, Outcome::Waiting},
        {"a refill with one colour left loses", Mode::Strategy, EASYRIDE, MISS_ONE_COLOUR, 0, 4,
         Kind::None, "", 4, 3, 0, Outcome::Lost},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedRandom random;
        PushjewelMatch match(random, Settings(row.mode, row.level));
        // Every side launches a 2. It falls to (11, 6), far from the 2 of (1, 1), so each row is a
        // miss.
        ASSERT_TRUE(match.Restore(GameOn(row.picture, 2, row.misses_left, row.reserve)));
        const auto move = match.Launch(TOP_OF_6, 0);
        ASSERT_TRUE(move.has_value());
        EXPECT_TRUE(move->miss);
        EXPECT_EQ(move->misses.kind, row.kind);
        EXPECT_EQ(move->misses.text, row.text);
        EXPECT_EQ(match.MissesLeft(), row.misses_after);
        EXPECT_EQ(match.Reserve(), row.reserve_after);
        EXPECT_EQ(move->new_gems.size(), row.new_gems);
        EXPECT_EQ(move->outcome, row.outcome);
        EXPECT_EQ(match.IsWaiting(), row.outcome == Outcome::Waiting);
        // SNIPER counts moves, and a miss is a move too.
        EXPECT_EQ(match.Score(), row.mode == Mode::Sniper ? 1 : 0);
    }
}

TEST(PushjewelMatchTest, ClearedColoursMultiplyTheScore) {
    struct Row {
        const char* name;
        Mode mode;
        int level;
        const Picture& picture;
        Cell ring;
        int misses_left;
        int score_before;
        // The score, this move's points included, doubles for each colour cleared: (50 + 100) x 2
        // = 300, and 360 x 4 = 1440 for two colours. SHOOT-OUT adds a bonus for each miss left,
        // 200 with one colour cleared and 400 with two: 1440 + 400 x 2 = 2240. SNIPER shows the
        // factor in its message but its count stays 6.
        int score;
        int cleared;
        std::string message;
        Kind kind;
        // Clearing a colour in SHOOT-OUT grants a new allowance for each colour still present, 14
        // at EASYRIDE and 7 at NORMAL: 28 for two colours, 14 or 7 for one. The bonus is counted
        // from the misses left before that.
        std::string misses_text;
        // New gems also come when a colour is cleared, by the same formula as after a refill: 6
        // with two colours left at EASYRIDE, 8 with one, and (6 - 1) x 2 + 4 = 14 with one at
        // NORMAL.
        std::size_t new_gems;
    };
    const Row rows[] = {
        {"strategy doubles", Mode::Strategy, EASYRIDE, FOUR_CLEARS_ONE, TOP_OF_5, 5, 50, 300, 1,
         "SCORE: 150*2", Kind::None, "", 6},
        {"shoot-out doubles and adds 600 for 3 misses", Mode::ShootOut, EASYRIDE, FOUR_CLEARS_ONE,
         TOP_OF_5, 3, 0, 800, 1, "SCORE: 100*2 BONUS: 200*3", Kind::Number, "28", 6},
        {"shoot-out, normal, one colour left", Mode::ShootOut, NORMAL, FOUR_LEAVES_ONE_COLOUR,
         TOP_OF_5, 3, 0, 800, 1, "SCORE: 100*2 BONUS: 200*3", Kind::Message,
         "YOU HAVE 7 MISSES LEFT", 14},
        {"arcade doubles", Mode::Arcade, EASYRIDE, FOUR_CLEARS_ONE, TOP_OF_5, 5, 0, 200, 1,
         "SCORE: 100*2", Kind::None, "", 6},
        {"sniper keeps its count of moves", Mode::Sniper, EASYRIDE, FOUR_CLEARS_ONE, TOP_OF_5, 5, 5,
         6, 1, "SCORE: 6*2", Kind::None, "", 6},
        {"two colours at once: times 4", Mode::Strategy, EASYRIDE, TWO_GROUPS_CLEAR_TWO, TOP_OF_6,
         5, 0, 1440, 2, "SCORE: 360*4", Kind::None, "", 8},
        {"shoot-out, two colours", Mode::ShootOut, EASYRIDE, TWO_GROUPS_CLEAR_TWO, TOP_OF_6, 2, 0,
         2240, 2, "SCORE: 360*4 BONUS: 400*2", Kind::Number, "14", 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedRandom random;
        PushjewelMatch match(random, Settings(row.mode, row.level));
        PushjewelGameState state = GameOn(row.picture, 1, row.misses_left);
        state.score = row.score_before;
        ASSERT_TRUE(match.Restore(state));
        const auto move = match.Launch(row.ring, 0);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(move->score, row.score);
        EXPECT_EQ(move->cleared_colours, row.cleared);
        EXPECT_EQ(move->score_message, row.message);
        EXPECT_EQ(move->misses.kind, row.kind);
        EXPECT_EQ(move->misses.text, row.misses_text);
        EXPECT_EQ(move->new_gems.size(), row.new_gems);
        EXPECT_EQ(move->outcome, Outcome::Waiting);
        // The cleared colour 1 is no longer anyone's next colour.
        EXPECT_NE(match.Colours().NextOf(0), 1);
    }
}

TEST(PushjewelMatchTest, ClearingTheBoardWinsAndSniperKeepsItsMovesNegated) {
    struct Row {
        Mode mode;
        int score_before;
        int score;
    };
    // Clearing the last colour multiplies the score as usual before the win: 100 x 2 = 200, and in
    // SHOOT-OUT 200 x 3 more. SNIPER counts this move, 3 + 1, and stores it as -4.
    for (const Row& row : std::vector<Row>{
             {Mode::Strategy, 0, 200},
             {Mode::ShootOut, 0, 800}, // 3 misses left
             {Mode::Sniper, 3, -4},
         }) {
        SCOPED_TRACE(ModeName(row.mode));
        ScriptedRandom random;
        PushjewelMatch match(random, Settings(row.mode));
        PushjewelGameState state = GameOn(ONLY_FOUR, 1, 3);
        state.score = row.score_before;
        ASSERT_TRUE(match.Restore(state));
        const auto move = match.Launch(TOP_OF_5, 0);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(move->outcome, Outcome::Won);
        EXPECT_TRUE(move->new_gems.empty());
        EXPECT_EQ(move->score, row.score);
        EXPECT_FALSE(match.InProgress());
        EXPECT_FALSE(match.SavedState().game_in_progress);
        // A game that has ended takes no more launches, though (0, 6) would be active on the empty
        // board.
        EXPECT_FALSE(match.Launch(TOP_OF_6, 0).has_value());
    }
}

TEST(PushjewelMatchTest, NewGemsFillShuffledEmptyCellsAndAFullFrameLoses) {
    // Column 6 empty in rows 1 to 4: the 1 launched there lands on (4, 6) among 2s.
    Picture picture = Checkerboard();
    for (int row = 0; row < 4; ++row)
        picture[row][5] = '.';
    ScriptedRandom random;
    PushjewelMatch match(random, Settings(Mode::Strategy));
    // With 0 misses left, the miss refills from the reserve of 2 and calls for 6 new gems, but
    // only three cells are empty, so just three arrive.
    ASSERT_TRUE(match.Restore(GameOn(picture, 1, 0, 2)));
    // Two shuffles of (1, 6), (2, 6), (3, 6), then a colour for each.
    random.Script({0, 0, 1, 1, 1, 0, 1});
    const auto move = match.Launch(TOP_OF_6, 0);
    ASSERT_TRUE(move.has_value());
    // A shuffle of three cells draws below 3 and then below 2. The last three draws choose between
    // the two colours present.
    EXPECT_EQ(random.bounds, (std::vector<int>{3, 2, 3, 2, 2, 2, 2}));
    // Each shuffle swaps from the end of the list. Draws 0, 0 turn rows 1, 2, 3 into 3, 2, 1 and
    // then 2, 3, 1; draws 1, 1 turn that into 2, 1, 3 and leave it so. The colour draws 1, 0, 1
    // then pick 2, 1, 2 from the colours 1 and 2.
    EXPECT_EQ(move->new_gems,
              (std::vector<PushjewelNewGem>{{{2, 6}, 2}, {{1, 6}, 1}, {{3, 6}, 2}}));
    EXPECT_EQ(move->outcome, Outcome::Lost);
    EXPECT_FALSE(match.InProgress());

    // A plain miss that closes the frame loses too.
    picture = Checkerboard();
    picture[0][5] = '.';
    PushjewelMatch last_gap(random, Settings(Mode::Strategy));
    // Colour 2 stops in the only gap, (1, 6), where its neighbours are all 1s. The 3 misses drop
    // to 2 with no refill, so the full frame alone decides the loss.
    ASSERT_TRUE(last_gap.Restore(GameOn(picture, 2, 3, 2)));
    const auto closing = last_gap.Launch(TOP_OF_6, 0);
    ASSERT_TRUE(closing.has_value());
    EXPECT_TRUE(closing->miss);
    EXPECT_TRUE(closing->new_gems.empty());
    EXPECT_EQ(closing->outcome, Outcome::Lost);
}

TEST(PushjewelMatchTest, ANewGameFillsEveryOtherCellAndSetsTheAllowances) {
    struct Row {
        const char* name;
        PushjewelSettings settings;
        int colours_drawn; // the fill cycles through this many colours
        int misses_left;
        int reserve;
        Kind kind;
        std::string text;
    };
    // Allowances follow the colours that were really drawn, not the level's full number: EASYRIDE
    // gives 12 with three colours but 11 with two. SHOOT-OUT at NORMAL gives 7 for each colour, so
    // 6 x 7 = 42, or 7 for a single one.
    const Row rows[] = {
        {"easyride strategy", Settings(Mode::Strategy), 3, 12, 12, Kind::None, ""},
        {"easyride sniper with two colours", Settings(Mode::Sniper), 2, 11, 11, Kind::None, ""},
        {"normal shoot-out", Settings(Mode::ShootOut, NORMAL), 6, 42, 0, Kind::Number, "42"},
        {"normal shoot-out with one colour", Settings(Mode::ShootOut, NORMAL), 1, 7, 0,
         Kind::Message, "YOU HAVE 7 MISSES LEFT"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> script;
        // Of the 121 cells, 61 have an even sum of row and column, and each takes one draw. The
        // remainder limits the draws to the wanted number of colours.
        for (int gem = 0; gem < 61; ++gem)
            script.push_back(gem % row.colours_drawn);
        script.insert(script.end(), {1, 0}); // the next colour, then the sides' colour
        ScriptedRandom random(script);
        PushjewelMatch match(random, row.settings);
        const PushjewelMissesNotice notice = match.NewGame();
        EXPECT_EQ(notice.kind, row.kind);
        EXPECT_EQ(notice.text, row.text);
        EXPECT_EQ(match.MissesLeft(), row.misses_left);
        if (row.settings.mode != Mode::ShootOut) {
            EXPECT_EQ(match.Reserve(), row.reserve);
        }
        const int full_colours = row.settings.level == EASYRIDE ? 3 : 6;
        // 61 draws for the gems and 2 for the colours: in this type one draw serves all four next
        // colours and another all four sides.
        EXPECT_EQ(random.bounds.size(), 63u);
        // The fill asks for the level's full number of colours, 3 or 6, from its first gem to its
        // last, even when the script uses fewer.
        EXPECT_EQ(random.bounds.front(), full_colours);
        EXPECT_EQ(random.bounds[60], full_colours);
        int gem = 0;
        for (int r = 1; r <= 11; ++r) {
            for (int c = 1; c <= 11; ++c) {
                // A draw of 0 means colour 1. The counter moves only on filled cells, so it
                // follows the script row by row.
                const int expected = (r + c) % 2 == 0 ? 1 + gem++ % row.colours_drawn : 0;
                ASSERT_EQ(match.Board().At({r, c}), expected) << r << "," << c;
            }
        }
        EXPECT_EQ(gem, 61);
        // The draw of 1 picks the second present colour, 2. With one colour on the board it is out
        // of range and is kept at colour 1.
        const int next = row.colours_drawn >= 2 ? 2 : 1;
        EXPECT_EQ(match.Colours().Next(), (PushjewelSideColours::Colours{next, next, next, next}));
        EXPECT_EQ(match.Colours().Sides(), (PushjewelSideColours::Colours{1, 1, 1, 1}));
        EXPECT_EQ(match.Score(), 0);
        EXPECT_TRUE(match.IsWaiting());
    }
}

TEST(PushjewelMatchTest, ANewGameAfterALostOneStartsAfresh) {
    ScriptedRandom random;
    PushjewelMatch match(random, Settings(Mode::ShootOut));
    // No misses left, so the next miss loses and leaves a finished game with a score and a count
    // of -1 for NewGame to replace.
    PushjewelGameState state = GameOn(MISS_TWO_COLOURS, 2, 0);
    state.score = 900;
    ASSERT_TRUE(match.Restore(state));
    ASSERT_EQ(match.Launch(TOP_OF_6, 0)->outcome, Outcome::Lost);
    match.NewGame();
    EXPECT_TRUE(match.IsWaiting());
    EXPECT_EQ(match.Outcome(), Outcome::Waiting);
    EXPECT_EQ(match.Score(), 0);
    EXPECT_EQ(match.MissesLeft(), 14); // all draws 0: one colour
}

TEST(PushjewelMatchTest, TheArcadeTimerStartsAtTheFirstTickOfAWait) {
    ScriptedRandom random;
    PushjewelMatch match(random, Settings(Mode::Arcade));
    ASSERT_TRUE(match.Restore(GameOn(FOUR, 1)));
    EXPECT_EQ(match.TimePoints(123456), 10); // not started
    match.StartWaiting(5000);
    // A wait that has begun keeps its start; a later tick must not win back points already lost.
    match.StartWaiting(9000);
    EXPECT_EQ(match.MoveTimer(), 5000u);
    struct Row {
        std::uint32_t now;
        int points;
    };
    // One point goes with each full second: 5999 is still within the first, 6000 costs one, and
    // 14999 is 9 full seconds, which leaves 1. From 10 seconds on the value stays at 0 instead of
    // going negative.
    for (const Row& row :
         std::vector<Row>{{5000, 10}, {5999, 10}, {6000, 9}, {14999, 1}, {15000, 0}, {90000, 0}}) {
        SCOPED_TRACE(row.now);
        EXPECT_EQ(match.TimePoints(row.now), row.points);
    }
    EXPECT_EQ(match.SavedState().move_timer, 5000u);
    match.ClearMoveTimer();
    EXPECT_EQ(match.MoveTimer(), 0u);
    match.StartWaiting(0);
    EXPECT_EQ(match.MoveTimer(), 1u); // 0 would read as "not started"

    PushjewelGameState wrapped = GameOn(FOUR, 1);
    wrapped.move_timer = 0xFFFFF000u;
    ASSERT_TRUE(match.Restore(wrapped));
    EXPECT_EQ(match.MoveTimer(), 0xFFFFF000u);
    // The unsigned difference 0x100 - 0xFFFFF000 is 0x1100, or 4 full seconds, so 10 - 4 = 6.
    // Comparing the two times directly would take the launch for earlier than the start.
    EXPECT_EQ(match.TimePoints(0x100u), 6); // 4352 ms across the wrap of the tick count

    PushjewelMatch strategy(random, Settings(Mode::Strategy));
    ASSERT_TRUE(strategy.Restore(GameOn(FOUR, 1)));
    strategy.StartWaiting(5000);
    // Only ARCADE scores by time, so in STRATEGY the tick starts nothing.
    EXPECT_EQ(strategy.MoveTimer(), 0u);
}

TEST(PushjewelMatchTest, TapsOnInactivePositionsLaunchNothing) {
    ScriptedRandom random;
    PushjewelMatch match(random);
    EXPECT_FALSE(match.Launch(TOP_OF_5, 0).has_value()); // no game yet
    // The first two cells of column 3 are taken, which makes (0, 3) inactive; the gem at (11, 1)
    // has an empty cell above it, so (12, 1) still launches.
    PushjewelGameState state = GameOn({"..2", "..3", "", "", "", "", "", "", "", "", "2"}, 1);
    // Differing colours on neighbouring sides show which side a ring cell or a corner reads.
    state.side_colours = {1, 2, 3, 1};
    state.next_colours = {4, 5, 6, 4};
    ASSERT_TRUE(match.Restore(state));
    for (const Cell cell :
         {Cell{0, 3}, Cell{0, 0}, Cell{1, 3}, Cell{5, 5}, Cell{-1, 3}, Cell{13, 200}}) {
        SCOPED_TRACE(::testing::Message() << cell.row << "," << cell.column);
        EXPECT_FALSE(match.Launch(cell, 0).has_value());
    }
    // A refused launch changes nothing, neither colours nor misses nor timer, and spends no draw.
    EXPECT_EQ(match.SavedState(), state);
    EXPECT_TRUE(random.bounds.empty());

    struct Row {
        Cell cell;
        PushjewelTap tap;
        int shown;
    };
    // An active ring cell shows the colour its side would launch, a gem its own colour, and a
    // corner the next colour of its side. Cells off the board must be answered as well, with 0.
    for (const Row& row : std::vector<Row>{
             {{0, 3}, PushjewelTap::ShowScore, 0}, // inactive: shows nothing
             {{0, 5}, PushjewelTap::Launch, 1},
             {{4, 12}, PushjewelTap::Launch, 2},
             {{12, 1}, PushjewelTap::Launch, 3}, // (11, 1) taken, (10, 1) empty
             {{6, 0}, PushjewelTap::Launch, 1},
             {{1, 3}, PushjewelTap::Hint, 2},
             {{5, 5}, PushjewelTap::ShowScore, 0},
             {{0, 0}, PushjewelTap::ShowScore, 4},
             {{0, 12}, PushjewelTap::ShowScore, 5},
             {{12, 12}, PushjewelTap::ShowScore, 6},
             {{12, 0}, PushjewelTap::ShowScore, 4},
             {{40, -2}, PushjewelTap::ShowScore, 0},
         }) {
        SCOPED_TRACE(::testing::Message() << row.cell.row << "," << row.cell.column);
        EXPECT_EQ(match.WhatTapDoes(row.cell), row.tap);
        EXPECT_EQ(match.ColourShownAt(row.cell), row.shown);
    }
}

TEST(PushjewelMatchTest, AHintListsTheGemsOfAColourInRandomOrder) {
    ScriptedRandom random({0, 1});
    PushjewelMatch match(random);
    ASSERT_TRUE(match.Restore(GameOn({"2.2", ".23"}, 1)));
    // The three 2s are found row by row as (1, 1), (1, 3), (2, 2). Draw 0 swaps the last with the
    // first, and draw 1 leaves the middle one in place.
    EXPECT_EQ(match.HintFor({1, 3}), (std::vector<Cell>{{2, 2}, {1, 3}, {1, 1}}));
    EXPECT_EQ(random.bounds, (std::vector<int>{3, 2}));
    // An empty cell and a ring cell have no gem to look for, so the list is empty.
    EXPECT_TRUE(match.HintFor({1, 2}).empty());
    EXPECT_TRUE(match.HintFor({0, 1}).empty());
    EXPECT_EQ(match.HintFor({2, 3}), (std::vector<Cell>{{2, 3}}));
}

TEST(PushjewelMatchTest, ASavedGameContinuesExactly) {
    ScriptedRandom random;
    PushjewelMatch match(random, Settings(Mode::ShootOut, NORMAL, PushjewelType::AdvancedMix));
    std::vector<int> script;
    // Since 7 leaves 1 when divided by 6, the draws run 0 to 5 over and over, which covers all six
    // colours of NORMAL.
    for (int draw = 0; draw < 80; ++draw)
        script.push_back(draw * 7 % 6);
    random.Script(script);
    match.NewGame();
    // The first active position is asked from the board, so the launch is valid whatever the
    // script has filled.
    ASSERT_TRUE(match.Launch(match.Board().ActiveRingCells().front(), 0).has_value());
    const PushjewelGameState saved = match.SavedState();
    EXPECT_TRUE(saved.game_in_progress);
    EXPECT_EQ(saved.cells, match.Board().InteriorCells());

    ScriptedRandom other_random;
    // Restore receives only the state, so the settings are handed over separately. The second
    // match has its own chance source and shares nothing with the first.
    PushjewelMatch continued(other_random, match.Settings());
    ASSERT_TRUE(continued.Restore(saved));
    EXPECT_EQ(continued.SavedState(), saved);
    EXPECT_EQ(continued.Board(), match.Board());
    EXPECT_TRUE(continued.IsWaiting());
}

TEST(PushjewelMatchTest, RestoreRefusesAStateNoGameCouldBeIn) {
    const PushjewelGameState sound = GameOn(FOUR, 1);
    struct Row {
        const char* name;
        // Each function spoils one field of a sound state, so a refusal can have only that one
        // cause.
        void (*damage)(PushjewelGameState&);
    };
    // An empty board is already won and a filled-up one already lost, so neither can be a game in
    // progress even though every single cell is valid.
    const Row rows[] = {
        {"a cell above 6", [](PushjewelGameState& s) { s.cells[17] = 7; }},
        {"a side colour 0", [](PushjewelGameState& s) { s.side_colours[2] = 0; }},
        {"a next colour 7", [](PushjewelGameState& s) { s.next_colours[3] = 7; }},
        {"a last side 4", [](PushjewelGameState& s) { s.last_side = 4; }},
        {"an empty board", [](PushjewelGameState& s) { s.cells = {}; }},
        {"a filled-up board", [](PushjewelGameState& s) { s.cells.fill(3); }},
        {"no game in progress", [](PushjewelGameState& s) { s.game_in_progress = false; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedRandom random;
        PushjewelMatch match(random);
        ASSERT_TRUE(match.Restore(sound));
        PushjewelGameState damaged = sound;
        row.damage(damaged);
        EXPECT_FALSE(match.Restore(damaged));
        // The game restored before must still be there in full: a state is checked before any of
        // it is taken over.
        EXPECT_EQ(match.SavedState(), sound);
    }
}

} // namespace
} // namespace orvela
