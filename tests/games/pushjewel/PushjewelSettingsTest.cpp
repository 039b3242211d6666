// Pushjewel's settings: names as the screens show them, stored values out of range,
// and what each level allows.

#include "games/pushjewel/PushjewelSettings.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

TEST(PushjewelSettingsTest, NamesKeepTheirBoxAndTheTitleLeavesItOut) {
    EXPECT_EQ(TypeName(PushjewelType::AdvancedMix), "& ADV. MIX");
    EXPECT_EQ(ModeName(PushjewelMode::ShootOut), "& SHOOT-OUT");
    // Empty braces give the default settings, so this also pins the defaults to UNICOLOR and
    // STRATEGY.
    EXPECT_EQ(GameTitle({}), "UNICOLOR - STRATEGY");
    EXPECT_EQ(GameTitle({PushjewelType::SmartMix, PushjewelMode::ShootOut, 0}),
              "SMART MIX - SHOOT-OUT");
    EXPECT_EQ(GameTitle({PushjewelType::Quadcolor, PushjewelMode::Sniper, 0}),
              "QUADCOLOR - SNIPER");
    EXPECT_EQ(GameTitle({PushjewelType::AdvancedMix, PushjewelMode::Arcade, 0}),
              "ADV. MIX - ARCADE");
    EXPECT_EQ(LevelName(3), "EASYRIDE");
    EXPECT_EQ(LevelName(0), "NORMAL");
    // A name that doesn't start with the box comes back unchanged.
    EXPECT_EQ(WithoutBox("NAME"), "NAME");
}

TEST(PushjewelSettingsTest, StoredValuesOutOfRangeTakeTheirDefaults) {
    EXPECT_EQ(PushjewelSettings::FromRecord(2, 3, 0),
              (PushjewelSettings{PushjewelType::SmartMix, PushjewelMode::Sniper, 0}));
    // All three values are out of range here, and each falls back on its own default instead of
    // being clamped to the nearest valid one.
    EXPECT_EQ(PushjewelSettings::FromRecord(4, -1, 200), PushjewelSettings{});
}

// The miss limit is a factor per colour times the colours: 7 * 6 = 42 on level 0, 5 * 5 = 25 on
// level 1, 3 * 4 = 12 on level 2 and 14 * 3 = 42 on level 3. With more colours the reserve grows
// and fewer new gems come.
TEST(PushjewelSettingsTest, LevelsGiveFactorReserveAndNewGems) {
    struct Row {
        int level;
        int colours;
        int shoot_out_misses;
        int reserve;
        int new_gems;
        int message_up_to;
    };
    for (const Row& row : std::vector<Row>{
             {0, 6, 42, 12, 4, 7},
             {0, 2, 14, 8, 12, 7},
             {1, 5, 25, 7, 8, 5},
             {2, 4, 12, 2, 16, 3},
             {2, 1, 3, 0, 34, 3}, // a reserve below 0 is 0
             {3, 3, 42, 12, 4, 7},
             {3, 1, 14, 10, 8, 7},
             {9, 1, 14, 10, 8, 7}, // an unknown level plays as EASYRIDE
         }) {
        SCOPED_TRACE(::testing::Message() << row.level << " with " << row.colours);
        const PushjewelLevelRules rules = LevelRules(row.level);
        EXPECT_EQ(rules.ShootOutMisses(row.colours), row.shoot_out_misses);
        EXPECT_EQ(rules.Reserve(row.colours), row.reserve);
        EXPECT_EQ(rules.NewGems(row.colours), row.new_gems);
        // This bound depends on the level alone. It equals the factor on levels 0 to 2, but level
        // 3 keeps 7 while its factor is 14.
        EXPECT_EQ(rules.misses_message_up_to, row.message_up_to);
    }
}

} // namespace
} // namespace orvela
