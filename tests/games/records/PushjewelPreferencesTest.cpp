// Pushjewel's 144-byte preference record: the defaults byte for byte, every field at
// its offset, damaged values replaced by defaults (those of the saved game also end
// it), names that always end, reserved bytes kept, and the file.

#include "games/records/PushjewelPreferences.h"
#include "tests/games/records/RecordChecks.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::BytesAt;
using testing::Text;
using Prefs = PushjewelPreferences;

TEST(PushjewelPreferencesTest, DefaultsAreTheRecordOfANewInstallation) {
    // The game type at 36 is not listed, so its default is 0, while mode and level start at 1 and
    // 3. A record that is merely zeroed is therefore not a default one.
    const auto expected = BytesAt<Prefs::SIZE>({
        {0, {1, 2, 2, 1}},                 // reserved, both effects HIGH, show advice
        {37, {1, 3}},                      // STRATEGY on EASYRIDE
        {101, Text("ANONYMOUS")},          // last player name
        {136, {30, 0, 0, 0, 30, 0, 0, 0}}, // the words of a new game
    });
    EXPECT_EQ(Prefs{}.Encode(), expected);
    EXPECT_TRUE(Prefs::Decode(expected) == Prefs{});
}

TEST(PushjewelPreferencesTest, EveryFieldLiesAtItsOffset) {
    // The field runs from 101 to 131, right up to the word at 132. All 31 bytes are compared, so
    // Set has to clear what the longer default name left after "ZED".
    std::vector<std::uint8_t> name_field = Text("ZED");
    name_field.resize(31);
    // The rows cover the 144 bytes without a gap, so a new or moved field needs its row here. The
    // level is set to NORMAL, which is 0, because its default is 3 and a row that keeps the
    // default proves nothing.
    testing::CheckFieldsAtTheirOffsets<Prefs>({
        {"reserved 0", 0, {0}, [](Prefs& p) { p.reserved_at_0 = 0; }},
        {"interface effects", 1, {0}, [](Prefs& p) { p.interface_effects = Prefs::EFFECTS_OFF; }},
        {"gameplay effects", 2, {1}, [](Prefs& p) { p.gameplay_effects = Prefs::EFFECTS_LOW; }},
        {"effects advice", 3, {0}, [](Prefs& p) { p.show_effects_advice = false; }},
        {"reserved 4", 4, {0x44}, [](Prefs& p) { p.reserved_at_4 = 0x44; }},
        {"autosave", 5, {1}, [](Prefs& p) { p.autosave = true; }},
        {"game in progress", 6, {1}, [](Prefs& p) { p.game_in_progress = true; }},
        {"gem looks", 7, {2, 1, 0, 1, 2, 2}, [](Prefs& p) { p.gem_looks = {2, 1, 0, 1, 2, 2}; }},
        {"side colours",
         13,
         {1, 2, 3, 6},
         [](Prefs& p) {
             // Four different colours make a swapped pair of sides fail. 6 is the highest colour
             // accepted; the damage test below uses 7 as the first bad one.
             p.side_colours = {1, 2, 3, 6};
         }},
        {"next colours",
         17,
         {6, 5, 4, 0},
         [](Prefs& p) {
             // 0 is a valid colour here too and must not be replaced on reading.
             p.next_colours = {6, 5, 4, 0};
         }},
        {"repeat count", 21, {3}, [](Prefs& p) { p.repeat_count = 3; }},
        {"misses left", 22, {0xFE}, [](Prefs& p) { p.misses_left = -2; }},
        {"reserve", 23, {0x7F}, [](Prefs& p) { p.reserve = 127; }},
        {"score", 24, {0x78, 0x56, 0x34, 0x12}, [](Prefs& p) { p.score = 0x12345678; }},
        {"last side", 28, {3}, [](Prefs& p) { p.last_side = 3; }},
        {"padding",
         29,
         {7, 8, 9},
         [](Prefs& p) {
             // The three bytes that bring the move timer to offset 32 are part of the record: they
             // are encoded, decoded and compared like a field.
             p.padding_at_29 = {7, 8, 9};
         }},
        {"move timer", 32, {0xFE, 0xFF, 0xFF, 0xFF}, [](Prefs& p) { p.move_timer = 0xFFFFFFFE; }},
        {"game type", 36, {3}, [](Prefs& p) { p.game_type = Prefs::ADV_MIX; }},
        {"game mode", 37, {3}, [](Prefs& p) { p.game_mode = Prefs::SNIPER; }},
        {"level", 38, {0}, [](Prefs& p) { p.level = Prefs::NORMAL; }},
        {"reserved 39", 39, std::vector<std::uint8_t>(31, 0x39),
         [](Prefs& p) { p.reserved_at_39.fill(0x39); }},
        {"reserved 70", 70, std::vector<std::uint8_t>(31, 0x70),
         [](Prefs& p) { p.reserved_at_70.fill(0x70); }},
        {"last player name", 101, name_field, [](Prefs& p) { p.last_player_name.Set("ZED"); }},
        {"reserved 132", 132, {1, 2, 3, 4}, [](Prefs& p) { p.reserved_at_132 = 0x04030201; }},
        {"reserved 136", 136, {0xFF, 0xFF, 0xFF, 0xFF}, [](Prefs& p) { p.reserved_at_136 = -1; }},
        {"reserved 140", 140, {0, 0, 0, 0x80}, [](Prefs& p) { p.reserved_at_140 = INT32_MIN; }},
    });
}

TEST(PushjewelPreferencesTest, ValuesOutOfRangeReadAsDefaultsAndADamagedGameEnds) {
    // The game mode tells a default from a clamped or zeroed value: 4 must come back as 1, not 3
    // or 0, and the byte at 6 must drop from 1 to 0. A bad look or effects setting leaves that
    // byte at 1.
    testing::CheckDamagedBytes<Prefs>(
        {
            {"interface effects", 1, 3, false},
            {"gameplay effects", 2, 0xFF, false},
            {"effects advice", 3, 2, false},
            {"autosave", 5, 2, false},
            {"game in progress", 6, 2, true},
            {"look of colour 1", 7, 3, false},
            {"look of colour 6", 12, 0x80, false},
            {"top side colour", 13, 7, true},
            {"left side colour", 16, 7, true},
            {"next colour of the top", 17, 7, true},
            {"next colour of the left", 20, 0xFF, true},
            {"last side", 28, 4, true},
            {"game type", 36, 4, true},
            {"game mode", 37, 4, true},
            {"level", 38, 4, true},
        },
        6);
}

TEST(PushjewelPreferencesTest, NamesAlwaysEndAndReservedBytesStayAsRead) {
    // The run of 62 from 39 joins the two 31-byte blocks, and the run of 12 from 132 the three
    // last words. Although the name field has 31 bytes, its text still ends after 13: the NUL goes
    // to 114 and the bytes from 115 to 131 stay as read.
    testing::CheckNamesEndAndReservedBytesStay<Prefs>(
        101, 31, {{0, 1}, {4, 1}, {29, 3}, {39, 62}, {132, 12}});
}

TEST(PushjewelPreferencesTest, ANewGameSetsTheReservedWordsTo30) {
    Prefs prefs;
    // Neither value is the default 30, so the checks below fail unless OnNewGame writes both
    // words.
    prefs.reserved_at_136 = 0;
    prefs.reserved_at_140 = 99;
    prefs.OnNewGame();
    EXPECT_EQ(prefs.reserved_at_136, 30);
    EXPECT_EQ(prefs.reserved_at_140, 30);
}

TEST(PushjewelPreferencesTest, FileIsPref1OfTheFolder) {
    Prefs changed;
    // NORMAL is stored as 0 while the default is 3, so this also shows that a zero byte from the
    // file is kept as a real value.
    changed.level = Prefs::NORMAL;
    changed.autosave = true;
    changed.last_player_name.Set("BOB");
    testing::CheckFileRoundTrip(changed);
}

} // namespace
} // namespace orvela
