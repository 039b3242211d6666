/*
 * Every lookup here checks its index first, so a mode or level out of range reads entry 0 or keeps
 * the default.
 */
#include "games/orbzap/OrbzapSettings.h"

#include "games/orbzap/OrbzapPath.h"

#include <array>
#include <string_view>

namespace orvela {

namespace {

// The order follows the numbers of OrbzapMode, as LEVEL_CODES and RESERVE_BASES follow NOVICE to
// MASTER.
constexpr std::array<std::string_view, 4> MODE_CODES = {"ST", "AR", "SN", "MR"};
constexpr std::array<std::string_view, 3> LEVEL_CODES = {"N", "E", "M"};
constexpr std::array<int, 3> RESERVE_BASES = {5, 3, 1};

} // namespace

OrbzapSettings OrbzapSettings::FromRecord(int mode, int level, bool slippy_bubbles) {
    OrbzapSettings settings;
    if (IsMode(mode))
        settings.mode = static_cast<OrbzapMode>(mode);
    if (IsLevel(level))
        settings.level = level;
    settings.slippy_bubbles = slippy_bubbles;
    return settings;
}

int OrbzapSettings::StickRadius() const {
    return slippy_bubbles ? OrbzapPath::SLIPPY_RADIUS : OrbzapPath::STICKY_RADIUS;
}

int OrbzapSettings::ReserveBase() const {
    return RESERVE_BASES[IsLevel(level) ? level : NOVICE];
}

std::string ModeLabel(const OrbzapSettings& settings) {
    const int mode = static_cast<int>(settings.mode);
    // The fields are public and may be set without FromRecord, so the range is checked again here.
    // Mode 3 with level 2 gives "MRM".
    const std::string_view mode_code = MODE_CODES[OrbzapSettings::IsMode(mode) ? mode : 0];
    const std::string_view level_code =
        LEVEL_CODES[OrbzapSettings::IsLevel(settings.level) ? settings.level : 0];
    return std::string(mode_code) + std::string(level_code);
}

} // namespace orvela
