// The name typed for a top-10 entry: it starts as the last player's name, the first
// character replaces "ANONYMOUS", it holds 13 characters at most, and the two games'
// space keys and empty names differ.

#include "games/records/NameEntry.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

constexpr NameEntry::Game ORBZAP = NameEntry::Game::ORBZAP;
constexpr NameEntry::Game PUSHJEWEL = NameEntry::Game::PUSHJEWEL;

// Plays keys on a name entry: '<' is backspace, '#' clear, '~' the SPACE key, and
// any other character is typed.
NameEntry Play(NameEntry::Game game, std::string_view start, std::string_view keys) {
    NameEntry entry(game, start);
    for (char key : keys) {
        if (key == '<')
            entry.Backspace();
        else if (key == '#')
            entry.Clear();
        else if (key == '~')
            entry.Space();
        else
            entry.Type(key);
    }
    return entry;
}

TEST(NameEntryTest, KeysChangeTheName) {
    struct Row {
        NameEntry::Game game;
        std::string_view start;
        std::string_view keys;
        std::string_view text;
        std::string_view confirmed;
    };
    const std::vector<Row> rows = {
        {ORBZAP, "ANONYMOUS", "", "ANONYMOUS", "ANONYMOUS"},
        {ORBZAP, "ANONYMOUS", "BOB", "BOB", "BOB"},
        {PUSHJEWEL, "ANONYMOUS", "7", "7", "7"},
        {ORBZAP, "ANONYMOUS", "<X", "ANONYMOUX", "ANONYMOUX"},
        {ORBZAP, "ALICE", "B", "ALICEB", "ALICEB"},
        {ORBZAP, "", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
        {PUSHJEWEL, "ABCDEFGHIJKLM", "N", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
        {ORBZAP, "ABCDEFGHIJKLMNOPQ", "", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
        {ORBZAP, "", "A_B", "A B", "A B"},
        {ORBZAP, "", "~A", " A", " A"},
        {ORBZAP, "ALICE", "#", "", ""},
        {PUSHJEWEL, "ALICE", "#", "", "ANONYMOUS"},
        {PUSHJEWEL, "", "<", "", "ANONYMOUS"},
        {PUSHJEWEL, "A", "~", "A", "A"},
        {PUSHJEWEL, "AB", "~C", "AB C", "AB C"},
        {PUSHJEWEL, "ABCDEFGHIJKL", "~", "ABCDEFGHIJKL ", "ABCDEFGHIJKL "},
        {PUSHJEWEL, "ABCDEFGHIJKLM", "~", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
        {PUSHJEWEL, "ANONYMOUS", "~", "ANONYMOUS ", "ANONYMOUS "},
        {PUSHJEWEL, "BOB", "_", "BOB_", "BOB_"},
        {PUSHJEWEL, "BOB", std::string_view("\0", 1), "BOB", "BOB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.game == ORBZAP ? "Orbzap " : "Pushjewel ")
                                        << row.start << " + " << row.keys);
        NameEntry entry = Play(row.game, row.start, row.keys);
        EXPECT_EQ(entry.Text(), row.text);
        EXPECT_EQ(entry.ConfirmedName(), row.confirmed);
    }
}

} // namespace
} // namespace orvela
