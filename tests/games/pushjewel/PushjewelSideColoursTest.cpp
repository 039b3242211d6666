// The sides' colours: dealt at a new game and advanced after a move as each game
// type asks, with every draw in its order; next colours that left the board.

#include "games/pushjewel/PushjewelSideColours.h"
#include "tests/games/pushjewel/PushjewelFixture.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::BoardFrom;
using testing::ScriptedRandom;

using Colours = PushjewelSideColours::Colours;

// Colours 1, 2 and 3 present: a draw of i gives colour i + 1.
const PushjewelBoard THREE_COLOURS = BoardFrom({"123"});

// One move: the state before it, the scripted draws, and the state and draw bounds expected after
// it. A bound of 100 is the chance to keep the next colours, 3 picks one of the three colours
// present, and 4 picks a side while shuffling.
struct AdvanceRow {
    const char* name;
    PushjewelType type;
    Colours sides;
    Colours next;
    // Counts how often the next colours were kept in a row. Keeping adds one and a fresh draw sets
    // it to 0; at 3 the unicolor row skips the chance draw and goes straight to a new colour.
    int repeat_count;
    // Index from 0 to 3 into the colours. The smart and advanced mixes change just this side,
    // while unicolor and quadcolor move all four sides on.
    int last_side;
    std::vector<int> script;
    Colours sides_after;
    Colours next_after;
    int repeat_after;
    std::vector<int> bounds; // asked of the chance source, in order
};

TEST(PushjewelSideColoursTest, AdvanceFollowsTheGameType) {
    using T = PushjewelType;
    // In the quadcolor shuffle, 99 keeps the colours and eight draws follow, two rounds over the
    // four places, each swapping its place with the drawn one. From {1, 2, 3, 1}, the draws 1, 2,
    // 3, 0 give {2, 1, 3, 1}, {2, 3, 1, 1}, the same again, then {1, 3, 1, 2}. The second round
    // draws 0, 1, 2, 3, so each place swaps with itself.
    const AdvanceRow rows[] = {
        {"unicolor keeps on 51",
         T::Unicolor,
         {1, 1, 1, 1},
         {2, 2, 2, 2},
         0,
         0,
         {51},
         {2, 2, 2, 2},
         {2, 2, 2, 2},
         1,
         {100}},
        {"unicolor draws anew on 50",
         T::Unicolor,
         {1, 1, 1, 1},
         {2, 2, 2, 2},
         2,
         0,
         {50, 2},
         {2, 2, 2, 2},
         {3, 3, 3, 3},
         0,
         {100, 3}},
        {"unicolor keeps at most three times",
         T::Unicolor,
         {1, 1, 1, 1},
         {2, 2, 2, 2},
         3,
         0,
         {0},
         {2, 2, 2, 2},
         {1, 1, 1, 1},
         0,
         {3}},
        {"quadcolor shuffles what it keeps",
         T::Quadcolor,
         {3, 3, 3, 3},
         {1, 2, 3, 1},
         1,
         2,
         {99, 1, 2, 3, 0, 0, 1, 2, 3},
         {1, 2, 3, 1},
         {1, 3, 1, 2},
         2,
         {100, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"quadcolor draws four anew",
         T::Quadcolor,
         {3, 3, 3, 3},
         {1, 1, 1, 1},
         1,
         2,
         {0, 2, 1, 0, 2},
         {1, 1, 1, 1},
         {3, 2, 1, 3},
         0,
         {100, 3, 3, 3, 3}},
        {"smart mix: only the last side moves on",
         T::SmartMix,
         {1, 1, 1, 1},
         {3, 3, 3, 3},
         0,
         2,
         {0, 1},
         {1, 1, 3, 1},
         {2, 2, 2, 2},
         0,
         {100, 3}},
        {"smart mix keeps",
         T::SmartMix,
         {1, 1, 1, 1},
         {3, 3, 3, 3},
         0,
         3,
         {77},
         {1, 1, 1, 3},
         {3, 3, 3, 3},
         1,
         {100}},
        {"adv. mix replaces the last side's next colour",
         T::AdvancedMix,
         {1, 1, 1, 1},
         {2, 3, 1, 2},
         2,
         1,
         {0},
         {1, 3, 1, 1},
         {2, 1, 1, 2},
         2,
         {3}},
    };
    for (const AdvanceRow& row : rows) {
        SCOPED_TRACE(row.name);
        PushjewelSideColours colours;
        colours.Set(row.sides, row.next, row.repeat_count);
        ScriptedRandom random(row.script);
        colours.Advance(row.type, row.last_side, THREE_COLOURS, random);
        // The sides take the next colours as they stood before the move, so a colour drawn in this
        // call shows up in Next() only.
        EXPECT_EQ(colours.Sides(), row.sides_after);
        EXPECT_EQ(colours.Next(), row.next_after);
        // The advanced mix makes no keep-or-draw choice, so its count stays at 2.
        EXPECT_EQ(colours.RepeatCount(), row.repeat_after);
        // Comparing the bounds catches a draw that is added, dropped or moved even when the
        // colours happen to come out the same.
        EXPECT_EQ(random.bounds, row.bounds);
        EXPECT_TRUE(random.PlayedAll());
    }
}

// Unicolor draws one colour for all next places and one for all sides. Quadcolor and the advanced
// mix draw four of each. The smart mix draws a single next colour, then four sides: 1 gives next
// colour 2, and 0, 1, 2, 0 give sides 1, 2, 3, 1.
TEST(PushjewelSideColoursTest, ANewGameDealsNextColoursThenSideColours) {
    struct Row {
        PushjewelType type;
        std::vector<int> script;
        Colours sides;
        Colours next;
    };
    using T = PushjewelType;
    for (const Row& row : std::vector<Row>{
             {T::Unicolor, {1, 2}, {3, 3, 3, 3}, {2, 2, 2, 2}},
             {T::Quadcolor, {0, 1, 2, 0, 2, 2, 1, 0}, {3, 3, 2, 1}, {1, 2, 3, 1}},
             {T::SmartMix, {1, 0, 1, 2, 0}, {1, 2, 3, 1}, {2, 2, 2, 2}},
             {T::AdvancedMix, {2, 1, 0, 0, 1, 1, 1, 1}, {2, 2, 2, 2}, {3, 2, 1, 1}},
         }) {
        SCOPED_TRACE(TypeName(row.type));
        PushjewelSideColours colours;
        // The count starts at 3 so that the 0 expected below proves the deal resets it.
        colours.Set({}, {}, 3);
        ScriptedRandom random(row.script);
        colours.DealNewGame(row.type, THREE_COLOURS, random);
        EXPECT_EQ(colours.Sides(), row.sides);
        EXPECT_EQ(colours.Next(), row.next);
        EXPECT_EQ(colours.RepeatCount(), 0);
        // Each draw of a deal picks among the three colours present; there is no keep chance with
        // bound 100.
        EXPECT_EQ(random.bounds, std::vector<int>(row.script.size(), 3));
        EXPECT_TRUE(random.PlayedAll());
    }
}

TEST(PushjewelSideColoursTest, NextColoursThatLeftTheBoardAreReplaced) {
    // Two colours are present, so a draw of 0 gives colour 1 and a draw of 1 gives colour 3.
    const PushjewelBoard one_and_three = BoardFrom({"1.3"});
    struct Row {
        PushjewelType type;
        Colours next;
        std::vector<int> script;
        Colours next_after;
    };
    using T = PushjewelType;
    // Unicolor and the smart mix share one next colour, so one draw replaces all four. The others
    // draw once for each absent colour, from the first place on: in {2, 3, 5, 1} the 2 becomes 3
    // and the 5 becomes 1, while 3 and 1 stay.
    for (const Row& row : std::vector<Row>{
             {T::Unicolor, {2, 2, 2, 2}, {1}, {3, 3, 3, 3}},
             {T::SmartMix, {2, 2, 2, 2}, {0}, {1, 1, 1, 1}},
             {T::Unicolor, {3, 3, 3, 3}, {}, {3, 3, 3, 3}}, // present: no draw
             {T::Quadcolor, {1, 2, 3, 2}, {0, 1}, {1, 1, 3, 3}},
             {T::AdvancedMix, {2, 3, 5, 1}, {1, 0}, {3, 3, 1, 1}},
         }) {
        SCOPED_TRACE(TypeName(row.type));
        PushjewelSideColours colours;
        colours.Set({4, 4, 4, 4}, row.next, 2);
        ScriptedRandom random(row.script);
        colours.ReplaceAbsentNext(row.type, one_and_three, random);
        EXPECT_EQ(colours.Next(), row.next_after);
        // Colour 4 isn't on the board either, yet the sides keep it: only next colours are
        // replaced.
        EXPECT_EQ(colours.Sides(), (Colours{4, 4, 4, 4}));
        EXPECT_EQ(random.bounds, std::vector<int>(row.script.size(), 2));
    }
}

} // namespace
} // namespace orvela
