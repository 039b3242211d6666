#pragma once
// The settings an Orbzap game is played in: the mode, the level and how bubbles
// stick, with what each of them sets (the reserve's base, the stick radius) and the
// label the game screen shows for them. No game state.

#include <string>

namespace orvela {

// How points, time and shots are counted.
enum class OrbzapMode { Strategy = 0, Arcade = 1, Sniper = 2, Marathon = 3 };

struct OrbzapSettings {
    static constexpr int NOVICE = 0;
    static constexpr int EXPERT = 1;
    static constexpr int MASTER = 2;

    OrbzapMode mode = OrbzapMode::Strategy;
    int level = NOVICE;
    bool slippy_bubbles = true; // SLIPPY, else STICKY

    static bool IsMode(int mode) { return mode >= 0 && mode <= 3; }
    static bool IsLevel(int level) { return level >= NOVICE && level <= MASTER; }
    // From the stored bytes; a mode or level out of range takes its default
    // (STRATEGY, NOVICE).
    static OrbzapSettings FromRecord(int mode, int level, bool slippy_bubbles);

    // The distance in whole pixels below which a passing bubble sticks: 11 for
    // SLIPPY, 18 for STICKY.
    int StickRadius() const;
    // What a reserve below 0 is refilled from: 5 on NOVICE, 3 on EXPERT, 1 on MASTER.
    int ReserveBase() const;

    bool operator==(const OrbzapSettings&) const = default;
};

// The mode code "ST", "AR", "SN" or "MR" followed by the level code "N", "E" or "M":
// "STN" for STRATEGY on NOVICE.
std::string ModeLabel(const OrbzapSettings& settings);

} // namespace orvela
