#pragma once
// The settings a Pushjewel game is played in (game type, game mode, level), their
// names as the screens show them, and what each level allows: the misses factor of
// SHOOT-OUT, the reserve and the number of new gems. No game state.

#include <string>
#include <string_view>

namespace orvela {

// Which colours the four sides offer.
enum class PushjewelType { Unicolor = 0, Quadcolor = 1, SmartMix = 2, AdvancedMix = 3 };

// How misses, time and moves are counted.
enum class PushjewelMode { ShootOut = 0, Strategy = 1, Arcade = 2, Sniper = 3 };

struct PushjewelSettings {
    static constexpr int NORMAL = 0;
    static constexpr int EASYRIDE = 3;

    PushjewelType type = PushjewelType::Unicolor;
    PushjewelMode mode = PushjewelMode::Strategy;
    int level = EASYRIDE; // 0 NORMAL to 3 EASYRIDE; 1 and 2 are harder still than NORMAL

    // From the stored bytes; a value out of range takes its default (UNICOLOR,
    // STRATEGY, EASYRIDE).
    static PushjewelSettings FromRecord(int type, int mode, int level);

    bool operator==(const PushjewelSettings&) const = default;
};

// What one level allows; colours is the number of colours present at that moment.
struct PushjewelLevelRules {
    int shoot_out_factor = 14;    // SHOOT-OUT: misses left = colours x factor
    int reserve_base = 12;        // reserve = base - (full_colours - colours), at least 0
    int new_gems_step = 2;        // new gems = (full_colours - colours) x step + 4
    int full_colours = 3;         // 6, or 3 on EASYRIDE
    int misses_message_up_to = 7; // SHOOT-OUT spells the misses left out up to this number

    int ShootOutMisses(int colours) const { return colours * shoot_out_factor; }
    int Reserve(int colours) const;
    int NewGems(int colours) const;
};

// The rules of level 0 to 3; any other value gives those of EASYRIDE.
PushjewelLevelRules LevelRules(int level);

// The names as the option lists store them, with the leading "& " of a box:
// "& UNICOLOR", "& QUADCOLOR", "& SMART MIX", "& ADV. MIX" and "& SHOOT-OUT",
// "& STRATEGY", "& ARCADE", "& SNIPER".
std::string_view TypeName(PushjewelType type);
std::string_view ModeName(PushjewelMode mode);
// "EASYRIDE" for level 3, "NORMAL" for the others.
std::string_view LevelName(int level);
// The name without a leading "& ": "& ADV. MIX" gives "ADV. MIX".
std::string_view WithoutBox(std::string_view name);
// The title of the game screen: type and mode without their boxes, e.g.
// "UNICOLOR - STRATEGY"; the level name goes on the line below it.
std::string GameTitle(const PushjewelSettings& settings);

} // namespace orvela
