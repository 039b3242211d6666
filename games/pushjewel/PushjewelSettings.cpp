/*
 * Turns stored numbers into valid Pushjewel settings, looks up what a level allows, and builds the
 * names shown on screen. All range checks on type, mode and level share one test for 0 to 3, so an
 * index cast from an enum is checked before it reaches a name table.
 */
#include "games/pushjewel/PushjewelSettings.h"

#include <algorithm>
#include <array>

namespace orvela {

namespace {

constexpr std::array<std::string_view, 4> TYPE_NAMES = {"& UNICOLOR", "& QUADCOLOR", "& SMART MIX",
                                                        "& ADV. MIX"};
constexpr std::array<std::string_view, 4> MODE_NAMES = {"& SHOOT-OUT", "& STRATEGY", "& ARCADE",
                                                        "& SNIPER"};

bool InRange(int value) {
    return value >= 0 && value <= 3;
}

} // namespace

PushjewelSettings PushjewelSettings::FromRecord(int type, int mode, int level) {
    PushjewelSettings settings;
    // Each value is checked by itself, so one damaged byte resets only its own setting: type 9,
    // mode 2, level 0 gives UNICOLOR, ARCADE, NORMAL.
    if (InRange(type))
        settings.type = static_cast<PushjewelType>(type);
    if (InRange(mode))
        settings.mode = static_cast<PushjewelMode>(mode);
    if (InRange(level))
        settings.level = level;
    return settings;
}

int PushjewelLevelRules::Reserve(int colours) const {
    // Level 2 with one colour left gives 4 - (6 - 1) = -1, which becomes 0.
    return std::max(0, reserve_base - (full_colours - colours));
}

int PushjewelLevelRules::NewGems(int colours) const {
    // The floor matters when more colours are present than full_colours: six on EASYRIDE would
    // give (3 - 6) x 2 + 4 = -2.
    return std::max(0, (full_colours - colours) * new_gems_step + 4);
}

PushjewelLevelRules LevelRules(int level) {
    switch (level) {
    case 0:
        return {7, 12, 2, 6, 7};
    case 1:
        return {5, 8, 4, 6, 5};
    case 2:
        return {3, 4, 6, 6, 3};
    default:
        return {14, 12, 2, 3, 7};
    }
}

std::string_view TypeName(PushjewelType type) {
    const int index = static_cast<int>(type);
    return InRange(index) ? TYPE_NAMES[index] : TYPE_NAMES[0];
}

std::string_view ModeName(PushjewelMode mode) {
    const int index = static_cast<int>(mode);
    return InRange(index) ? MODE_NAMES[index] : MODE_NAMES[1];
}

std::string_view LevelName(int level) {
    return level == PushjewelSettings::EASYRIDE ? "EASYRIDE" : "NORMAL";
}

std::string_view WithoutBox(std::string_view name) {
    if (name.starts_with("& "))
        name.remove_prefix(2);
    return name;
}

std::string GameTitle(const PushjewelSettings& settings) {
    return std::string(WithoutBox(TypeName(settings.type))) + " - " +
           std::string(WithoutBox(ModeName(settings.mode)));
}

} // namespace orvela
