// Orbzap's settings: the mode label, the stick radius of each bubble behaviour,
// the reserve's base of each level, and stored values out of range.

#include "games/orbzap/OrbzapSettings.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using Mode = OrbzapMode;

// Checks that settings stay usable whatever numbers they are built from. A mode and a level pick
// the codes of the label and the base of the reserve, the flag picks the radius, and numbers
// outside the tables fall back, so mode 9 with level 5 reads STN. FromRecord has to apply the same
// rule to stored numbers.
TEST(OrbzapSettingsTest, TheLabelJoinsTheModeAndLevelCodes) {
    struct Row {
        OrbzapSettings settings;
        const char* label;
    };
    for (const Row& row : std::vector<Row>{
             {{Mode::Strategy, OrbzapSettings::NOVICE, true}, "STN"},
             {{Mode::Arcade, OrbzapSettings::EXPERT, true}, "ARE"},
             {{Mode::Sniper, OrbzapSettings::MASTER, false}, "SNM"},
             {{Mode::Marathon, OrbzapSettings::NOVICE, true}, "MRN"},
             {{static_cast<Mode>(9), 5, true}, "STN"}, // never out of the tables
         }) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(ModeLabel(row.settings), row.label);
    }
}

TEST(OrbzapSettingsTest, BehaviourAndLevelSetTheRadiusAndTheReserve) {
    // The inner parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((OrbzapSettings{Mode::Strategy, 0, true}).StickRadius(), 11);
    EXPECT_EQ((OrbzapSettings{Mode::Strategy, 0, false}).StickRadius(), 18);
    EXPECT_EQ((OrbzapSettings{Mode::Strategy, 0, true}).ReserveBase(), 5);
    EXPECT_EQ((OrbzapSettings{Mode::Strategy, 1, true}).ReserveBase(), 3);
    EXPECT_EQ((OrbzapSettings{Mode::Strategy, 2, true}).ReserveBase(), 1);
    EXPECT_EQ((OrbzapSettings{Mode::Strategy, 7, true}).ReserveBase(), 5);
}

TEST(OrbzapSettingsTest, StoredValuesOutOfRangeTakeTheirDefaults) {
    EXPECT_EQ(OrbzapSettings::FromRecord(3, 2, false),
              (OrbzapSettings{Mode::Marathon, OrbzapSettings::MASTER, false}));
    // 4 and 3 are the first mode and level out of range; 3 and 2 above are still accepted.
    EXPECT_EQ(OrbzapSettings::FromRecord(4, 3, true), OrbzapSettings{});
    EXPECT_EQ(OrbzapSettings::FromRecord(-1, -1, true), OrbzapSettings{});
}

} // namespace
} // namespace orvela
