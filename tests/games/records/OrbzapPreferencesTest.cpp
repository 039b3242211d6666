// Orbzap's 88-byte preference record: the defaults byte for byte, every field at its
// offset, damaged values replaced by defaults (those of the saved game also end it),
// names that always end, reserved bytes kept, and the file.

#include "games/records/OrbzapPreferences.h"
#include "tests/games/records/RecordChecks.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::BytesAt;
using testing::Text;
using Prefs = OrbzapPreferences;

// Decoding the expected bytes must also give a fresh record, so no default may itself count as out
// of range.
TEST(OrbzapPreferencesTest, DefaultsAreTheRecordOfANewInstallation) {
    // BytesAt starts from zeros, so an offset not listed here must encode as 0: autosave at 2, for
    // instance, or the NUL at 69 that ends the nine letters begun at 60.
    const auto expected = BytesAt<Prefs::SIZE>({
        {0, {1}},                         // fly bubbles
        {4, {1}},                         // slippy bubbles
        {11, {1, 1, 2}},                  // effects detail, display flag, reserved
        {60, Text("ANONYMOUS")},          // last player name
        {80, {40, 0, 0, 0, 40, 0, 0, 0}}, // reserved words
    });
    EXPECT_EQ(Prefs{}.Encode(), expected);
    EXPECT_TRUE(Prefs::Decode(expected) == Prefs{});
}

TEST(OrbzapPreferencesTest, EveryFieldLiesAtItsOffset) {
    // Padded to 16 bytes because the row replaces the whole field. The default there is
    // "ANONYMOUS", so a Set that wrote just "ZED" and a NUL would leave "YMOUS" behind and fail.
    std::vector<std::uint8_t> name_field = Text("ZED");
    name_field.resize(16);
    // A row needs a value other than the default, or it would pass even if the field were ignored.
    // The score has four unequal bytes to show their order: 0x12345678 must appear as 78 56 34 12.
    testing::CheckFieldsAtTheirOffsets<Prefs>({
        {"fly bubbles", 0, {0}, [](Prefs& p) { p.fly_bubbles = false; }},
        {"reserved 1", 1, {0x5A}, [](Prefs& p) { p.reserved_at_1 = 0x5A; }},
        {"autosave", 2, {1}, [](Prefs& p) { p.autosave = true; }},
        {"game in progress", 3, {1}, [](Prefs& p) { p.game_in_progress = true; }},
        {"sticky bubbles", 4, {0}, [](Prefs& p) { p.slippy_bubbles = false; }},
        {"bubble looks",
         5,
         {1, 2, 0, 2, 1, 2},
         [](Prefs& p) { p.bubble_looks = {1, 2, 0, 2, 1, 2}; }},
        {"effects detail", 11, {0}, [](Prefs& p) { p.detailed_effects = false; }},
        {"display flag", 12, {0}, [](Prefs& p) { p.display_flag = false; }},
        {"reserved 13", 13, {0xEE}, [](Prefs& p) { p.reserved_at_13 = 0xEE; }},
        {"mode", 14, {3}, [](Prefs& p) { p.mode = Prefs::MARATHON; }},
        {"level", 15, {2}, [](Prefs& p) { p.level = Prefs::MASTER; }},
        {"next colour", 16, {6}, [](Prefs& p) { p.next_colour = 6; }},
        {"launcher colour", 17, {5}, [](Prefs& p) { p.launcher_colour = 5; }},
        {"reserve", 18, {0xFF}, [](Prefs& p) { p.reserve = -1; }},
        {"spare shots", 19, {0x80}, [](Prefs& p) { p.spare_shots = -128; }},
        {"score", 20, {0x78, 0x56, 0x34, 0x12}, [](Prefs& p) { p.score = 0x12345678; }},
        {"timer", 24, {0xFF, 0xFF, 0xFF, 0xFF}, [](Prefs& p) { p.timer_or_marathon_level = -1; }},
        {"reserved 28", 28, std::vector<std::uint8_t>(16, 0x28),
         [](Prefs& p) { p.reserved_at_28.fill(0x28); }},
        {"reserved 44", 44, std::vector<std::uint8_t>(16, 0x44),
         [](Prefs& p) { p.reserved_at_44.fill(0x44); }},
        {"last player name", 60, name_field, [](Prefs& p) { p.last_player_name.Set("ZED"); }},
        {"reserved 80", 80, {1, 2, 3, 4}, [](Prefs& p) { p.reserved_at_80 = 0x04030201; }},
        {"reserved 84", 84, {0, 0, 0, 0x80}, [](Prefs& p) { p.reserved_at_84 = INT32_MIN; }},
    });
}

TEST(OrbzapPreferencesTest, ValuesOutOfRangeReadAsDefaultsAndADamagedGameEnds) {
    // The last argument is the offset of the game-in-progress byte, which starts as 1; rows marked
    // true expect it to become 0. Autosave shows that a bad byte is not taken as a nonzero true:
    // 0xFF must come back as 0.
    testing::CheckDamagedBytes<Prefs>(
        {
            {"fly bubbles", 0, 2, false},
            {"autosave", 2, 0xFF, false},
            {"game in progress", 3, 2, true},
            {"slippy bubbles", 4, 7, false},
            {"look of colour 1", 5, 3, false},
            {"look of colour 6", 10, 0x80, false},
            {"effects detail", 11, 2, false},
            {"display flag", 12, 9, false},
            {"mode", 14, 4, true},
            {"level", 15, 3, true},
            {"next colour", 16, 7, true},
            {"launcher colour", 17, 0xFF, true},
        },
        3);
}

TEST(OrbzapPreferencesTest, NamesAlwaysEndAndReservedBytesStayAsRead) {
    // The run of 32 bytes from 28 spans both 16-byte reserved blocks, 28 to 43 and 44 to 59.
    testing::CheckNamesEndAndReservedBytesStay<Prefs>(60, 16, {{1, 1}, {13, 1}, {28, 32}});
}

TEST(OrbzapPreferencesTest, ANewBoardSetsTheReservedWordsTo40) {
    Prefs prefs;
    // Both words default to 40, so they are moved away first; otherwise an OnNewBoard that did
    // nothing would pass.
    prefs.reserved_at_80 = 7;
    prefs.reserved_at_84 = -3;
    prefs.OnNewBoard();
    EXPECT_EQ(prefs.reserved_at_80, 40);
    EXPECT_EQ(prefs.reserved_at_84, 40);
}

TEST(OrbzapPreferencesTest, FileIsPref1OfTheFolder) {
    // The record has to differ from the defaults, which the helper expects before the save and
    // again once the file is cut to 87 bytes.
    Prefs changed;
    changed.game_in_progress = true;
    changed.score = 1234;
    changed.last_player_name.Set("ALICE");
    testing::CheckFileRoundTrip(changed);
}

} // namespace
} // namespace orvela
