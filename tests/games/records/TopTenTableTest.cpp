// The top-10 tables: 200 bytes of ten names and scores, the empty table of each game
// when the file is missing or short, the file numbers of the variants, where a score
// enters (SNIPER fewest first, an equal score passed, Pushjewel's 0 never, Orbzap's 0
// while an entry is 0), the score a finished game offers, and the table written back
// at once.

#include "games/records/TopTenTable.h"
#include "games/records/OrbzapPreferences.h"
#include "games/records/PushjewelPreferences.h"
#include "tests/games/records/RecordChecks.h"

#include <gtest/gtest.h>
#include <limits>

namespace orvela {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::Text;
using testing::WriteBytes;

// A table holding these scores from the top, named "P<place>", the rest empty.
TopTenTable TableOf(std::vector<std::int32_t> scores) {
    // Places that receive no score keep the name "EMPTY" and the score 0, which the ranking tests
    // rely on as free entries.
    TopTenTable table(TopTenTable::ORBZAP_EMPTY_NAME);
    // Scores go in from last to first, each at the top and pushing the earlier ones down: {25, 30}
    // inserts 30, then 25, and ends as 25, 30 and eight zeros. Insert does not rank, so the same
    // helper builds tables with the highest or the fewest first. Testing before the decrement lets
    // the unsigned counter reach place 0 and makes an empty list run no step.
    for (std::size_t place = scores.size(); place-- > 0;)
        table.Insert(0, "P" + std::to_string(place), scores[place]);
    return table;
}

std::vector<std::int32_t> Scores(const TopTenTable& table) {
    std::vector<std::int32_t> scores;
    for (const TopTenEntry& entry : table.Entries())
        scores.push_back(entry.score);
    return scores;
}

TEST(TopTenTableTest, EntriesAreANameOf16BytesAndALittleEndianScore) {
    // An entry takes 20 bytes, 16 of name and 4 of score, so entry n starts at 20 * n. The second
    // score therefore lies at 20 + 16 = 36 and the last entry at 180.
    TopTenTable table = TableOf({0x01020304, -2});
    const auto bytes = table.Encode();
    ASSERT_EQ(bytes.size(), 200u);
    std::vector<std::uint8_t> first(bytes.begin(), bytes.begin() + 20);
    EXPECT_EQ(first, (std::vector<std::uint8_t>{'P', '0', 0, 0, 0, 0, 0, 0, 0, 0,
                                                0,   0,   0, 0, 0, 0, 4, 3, 2, 1}));
    // -2 in two's complement is FE FF FF FF, so scores are stored with their sign.
    std::vector<std::uint8_t> second_score(bytes.begin() + 36, bytes.begin() + 40);
    EXPECT_EQ(second_score, (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    std::vector<std::uint8_t> last(bytes.begin() + 180, bytes.end());
    EXPECT_EQ(last, (std::vector<std::uint8_t>{'E', 'M', 'P', 'T', 'Y', 0, 0, 0, 0, 0,
                                               0,   0,   0,   0,   0,   0, 0, 0, 0, 0}));
    EXPECT_TRUE(TopTenTable::Decode(bytes) == table);
}

TEST(TopTenTableTest, NamesWithoutAnEndAreCutAndTheRestOfTheFieldStays) {
    auto bytes = TopTenTable(TopTenTable::PUSHJEWEL_EMPTY_NAME).Encode();
    std::fill_n(bytes.begin(), 16, 'Q');
    // The second entry starts at 20, its nine dots end at 28 and its NUL is at 29, so byte 31 is
    // leftover that the text does not show but the table must keep.
    bytes[20 + 11] = 'X'; // after the NUL of the second entry's "........."
    TopTenTable table = TopTenTable::Decode(bytes);
    EXPECT_EQ(table.Entries()[0].name.Text(), "QQQQQQQQQQQQQ");
    EXPECT_EQ(table.Entries()[1].name.Text(), ".........");
    // Just the byte at 13 changes. The Q at 14 and 15 and the X stay, so Encode has to write the
    // stored field and cannot rebuild it from the visible text.
    auto expected = bytes;
    expected[13] = 0;
    EXPECT_EQ(table.Encode(), expected);
}

TEST(TopTenTableTest, MissingOrShortFilesReadAsTheGamesEmptyTable) {
    TempFolder folder;
    const std::string prefix = folder.Path() + "/";
    // No file exists yet, so the name passed to Load decides what fills the ten places.
    for (std::string_view empty_name :
         {TopTenTable::ORBZAP_EMPTY_NAME, TopTenTable::PUSHJEWEL_EMPTY_NAME}) {
        SCOPED_TRACE(empty_name);
        TopTenTable table = TopTenTable::Load(prefix, 3, empty_name);
        EXPECT_EQ(Scores(table), std::vector<std::int32_t>(10, 0));
        for (const TopTenEntry& entry : table.Entries())
            EXPECT_EQ(entry.name.Text(), empty_name);
    }

    auto bytes = TableOf({900, 500}).Encode();
    // 199 bytes still hold nine whole entries, yet none of them is used: a short file counts as
    // missing altogether.
    WriteBytes(folder.File("Pref4"), std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
    EXPECT_TRUE(TopTenTable::Load(prefix, 4, "EMPTY") == TopTenTable("EMPTY")) << "199 bytes";
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    // A longer file is accepted and the extra byte ignored, so the size check must ask for at
    // least 200 bytes, not exactly 200.
    longer.push_back(0x55);
    WriteBytes(folder.File("Pref4"), longer);
    EXPECT_EQ(Scores(TopTenTable::Load(prefix, 4, "EMPTY"))[1], 500) << "201 bytes";
}

TEST(TopTenTableTest, FileNumbersOfTheVariants) {
    using Orbzap = OrbzapPreferences;
    using Pushjewel = PushjewelPreferences;
    // The numbers fit 3 + 4 * mode + level: MARATHON is 3 and MASTER is 2, giving 3 + 12 + 2 = 17.
    // Orbzap has three levels, so the step of four leaves one number between modes without a
    // table.
    EXPECT_EQ(TopTenTable::OrbzapFileNumber(Orbzap::STRATEGY, Orbzap::NOVICE), 3);
    EXPECT_EQ(TopTenTable::OrbzapFileNumber(Orbzap::STRATEGY, Orbzap::MASTER), 5);
    EXPECT_EQ(TopTenTable::OrbzapFileNumber(Orbzap::SNIPER, Orbzap::EXPERT), 12);
    EXPECT_EQ(TopTenTable::OrbzapFileNumber(Orbzap::MARATHON, Orbzap::MASTER), 17);
    // Here the type adds a step of 16: ADV_MIX, SNIPER and EASYRIDE are each 3, giving 3 + 48 + 12
    // + 3 = 66. Both games start at 3, so under a common prefix their tables would overwrite each
    // other.
    EXPECT_EQ(TopTenTable::PushjewelFileNumber(Pushjewel::UNICOLOR, Pushjewel::SHOOT_OUT,
                                               Pushjewel::NORMAL),
              3);
    EXPECT_EQ(TopTenTable::PushjewelFileNumber(Pushjewel::UNICOLOR, Pushjewel::STRATEGY,
                                               Pushjewel::EASYRIDE),
              10);
    EXPECT_EQ(TopTenTable::PushjewelFileNumber(Pushjewel::ADV_MIX, Pushjewel::SNIPER,
                                               Pushjewel::EASYRIDE),
              66);
}

TEST(TopTenTableTest, WhereAScoreEnters) {
    const TopTenRanking orbzap = TopTenTable::OrbzapRanking(OrbzapPreferences::STRATEGY);
    const TopTenRanking orbzap_sniper = TopTenTable::OrbzapRanking(OrbzapPreferences::SNIPER);
    const TopTenRanking pushjewel = TopTenTable::PushjewelRanking(PushjewelPreferences::STRATEGY);
    const TopTenRanking pushjewel_sniper =
        TopTenTable::PushjewelRanking(PushjewelPreferences::SNIPER);
    // Ten nonzero scores leave no free entry, so a new score has to match or beat the last one to
    // get in.
    const std::vector<std::int32_t> full = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    const std::vector<std::int32_t> full_shots = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Row {
        const char* name;
        TopTenRanking ranking;
        std::vector<std::int32_t> table;
        std::int32_t score;
        std::optional<std::size_t> place;
    };
    // Under SNIPER a stored 0 means a free entry, not the fewest shots: 31 goes behind 25 and 30
    // to place 2. A newcomer that equals an entry takes its place, so 500 against {900, 500, 200}
    // gives 1. The same rule lets Orbzap's 0 take the first 0 of {5, 3}, at place 2, whereas in
    // the full table the last score, 10, is above it. Pushjewel refuses 0 even when the table is
    // empty.
    const std::vector<Row> rows = {
        {"SNIPER takes the first empty entry", orbzap_sniper, {25, 30}, 31, 2},
        {"SNIPER passes an equal score", orbzap_sniper, {25, 30}, 25, 0},
        {"SNIPER between two scores", pushjewel_sniper, {25, 30}, 27, 1},
        {"SNIPER into a full table", orbzap_sniper, full_shots, 11, std::nullopt},
        {"SNIPER last place of a full table", orbzap_sniper, full_shots, 10, 9},
        {"STRATEGY passes an equal score", orbzap, {900, 500, 200}, 500, 1},
        {"best score", pushjewel, {900, 500, 200}, 901, 0},
        {"below a full table", orbzap, full, 9, std::nullopt},
        {"last place of a full table", pushjewel, full, 10, 9},
        {"Orbzap 0 into an empty table", orbzap, {}, 0, 0},
        {"Orbzap 0 while an entry is 0", orbzap, {5, 3}, 0, 2},
        {"Orbzap 0 into a full table", orbzap, full, 0, std::nullopt},
        {"Pushjewel 0 never", pushjewel, {}, 0, std::nullopt},
        {"Pushjewel SNIPER 0 never", pushjewel_sniper, {}, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Comparing optionals checks both outcomes at once: the exact place, or no place at all.
        EXPECT_EQ(TableOf(row.table).QualifyingPlace(row.score, row.ranking), row.place);
    }
}

TEST(TopTenTableTest, AnEntryPushesTheOthersDownAndTheLastFallsOff) {
    TopTenTable table = TableOf({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    // The name has 16 letters and is cut to 13, which leaves room for the NUL in the 16-byte
    // field. P1 moves from place 1 to 2, and P9 with its 10 drops out.
    table.Insert(1, "ABCDEFGHIJKLMNOP", 95);
    EXPECT_EQ(Scores(table), (std::vector<std::int32_t>{100, 95, 90, 80, 70, 60, 50, 40, 30, 20}));
    EXPECT_EQ(table.Entries()[0].name.Text(), "P0");
    EXPECT_EQ(table.Entries()[1].name.Text(), "ABCDEFGHIJKLM");
    EXPECT_EQ(table.Entries()[2].name.Text(), "P1");
    // At the last place there is nothing to push down, so the entry simply replaces the one there.
    table.Insert(9, "LAST", 1);
    EXPECT_EQ(table.Entries()[9].name.Text(), "LAST");
    // Place 10 is past the end, and Insert must ignore it without touching the table.
    table.Insert(10, "NOWHERE", 0);
    EXPECT_EQ(table.Entries()[9].name.Text(), "LAST");
}

TEST(TopTenTableTest, TheScoreAFinishedGameOffers) {
    // Negating this value would overflow, as the largest positive one is smaller by 1, so it needs
    // a check before the sign is turned.
    constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
    struct Row {
        std::int32_t stored;
        bool sniper;
        std::optional<std::int32_t> offered;
    };
    // A SNIPER result is stored negative when the board was cleared, so -31 offers 31 shots, while
    // 0 or a positive value offers nothing. Other modes offer the stored value as it is, even 0;
    // whether 0 enters is left to the ranking.
    for (const Row& row : std::vector<Row>{
             {-31, true, 31},              // board cleared
             {31, true, std::nullopt},     // lost
             {0, true, std::nullopt},      //
             {LOWEST, true, std::nullopt}, // no positive counterpart
             {500, false, 500},
             {0, false, 0},
         }) {
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(TopTenTable::OfferedScore(row.stored, row.sniper), row.offered);
    }
}

TEST(TopTenTableTest, AnEntryIsWrittenBackAtOnce) {
    TempFolder folder;
    const std::string prefix = folder.Path() + "/";
    // SNIPER at level 0 gives 11, hence the file Pref11 read below.
    const int number = TopTenTable::OrbzapFileNumber(OrbzapPreferences::SNIPER, 0);
    const TopTenRanking sniper = TopTenTable::OrbzapRanking(OrbzapPreferences::SNIPER);
    TopTenTable table = TopTenTable::Load(prefix, number, TopTenTable::ORBZAP_EMPTY_NAME);
    EXPECT_EQ(table.EnterAndSave("ALICE", 31, sniper, prefix, number), 0u);
    // 25 shots beat 31, so BOB also enters at place 0 and moves ALICE to 1. The file must then
    // hold the second state, not the first.
    EXPECT_EQ(table.EnterAndSave("BOB", 25, sniper, prefix, number), 0u);
    auto bytes = ReadBytes(folder.File("Pref11"));
    ASSERT_EQ(bytes.size(), 200u);
    // The explicit length of 4 keeps the NUL in the comparison; without it the view would end
    // after "BOB".
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              Text(std::string_view("BOB\0", 4)));
    EXPECT_TRUE(TopTenTable::Load(prefix, number, "EMPTY") == table);

    const TopTenRanking pushjewel = TopTenTable::PushjewelRanking(PushjewelPreferences::STRATEGY);
    // A refused score returns no place and must not create a file. Number 40 is used because
    // nothing in this folder has written it.
    EXPECT_EQ(table.EnterAndSave("NOBODY", 0, pushjewel, prefix, 40), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder.File("Pref40")));
}

} // namespace
} // namespace orvela
