#pragma once
// Orbzap's preference record, file 1 of its folder: 88 bytes holding the options,
// the state of a game that can be continued and the last player's name; integers are
// little-endian. Decoding puts the default in place of a value outside its range; a
// damaged value of the game's state also ends the saved game, which then starts
// afresh instead of continuing in a state no game could reach. Reserved bytes are
// kept as read, so a sound record is written back byte for byte.

#include "games/records/RecordName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvela {

struct OrbzapPreferences {
    static constexpr std::size_t SIZE = 88;
    static constexpr std::size_t NAME_SIZE = 16;

    // Modes and levels as stored.
    static constexpr std::uint8_t STRATEGY = 0;
    static constexpr std::uint8_t ARCADE = 1;
    static constexpr std::uint8_t SNIPER = 2;
    static constexpr std::uint8_t MARATHON = 3;
    static constexpr std::uint8_t NOVICE = 0;
    static constexpr std::uint8_t EXPERT = 1;
    static constexpr std::uint8_t MASTER = 2;
    static constexpr std::uint8_t HIGHEST_COLOUR = 6; // colours 1 to 6, 0 for none
    static constexpr std::uint8_t HIGHEST_LOOK = 2;
    static constexpr std::int32_t NEW_BOARD_WORD = 40;

    bool fly_bubbles = true;                                  // 0: texts fly in and out as bubbles
    std::uint8_t reserved_at_1 = 0;                           // 1
    bool autosave = false;                                    // 2
    bool game_in_progress = false;                            // 3: the game can be continued
    bool slippy_bubbles = true;                               // 4: SLIPPY, else STICKY
    std::array<std::uint8_t, 6> bubble_looks{};               // 5-10: look 0 to 2 of colours 1 to 6
    bool detailed_effects = true;                             // 11: more particles
    bool display_flag = true;                                 // 12
    std::uint8_t reserved_at_13 = 2;                          // 13
    std::uint8_t mode = STRATEGY;                             // 14
    std::uint8_t level = NOVICE;                              // 15
    std::uint8_t next_colour = 0;                             // 16
    std::uint8_t launcher_colour = 0;                         // 17: on the launcher when left
    std::int8_t reserve = 0;                                  // 18: refills the spare shots
    std::int8_t spare_shots = 0;                              // 19
    std::int32_t score = 0;                                   // 20: in SNIPER the number of shots
    std::int32_t timer_or_marathon_level = 0;                 // 24: ARCADE ms, MARATHON level
    std::array<std::uint8_t, 16> reserved_at_28{};            // 28
    std::array<std::uint8_t, 16> reserved_at_44{};            // 44
    RecordName<NAME_SIZE> last_player_name{ANONYMOUS_PLAYER}; // 60
    std::int32_t reserved_at_80 = NEW_BOARD_WORD;             // 80
    std::int32_t reserved_at_84 = NEW_BOARD_WORD;             // 84

    static OrbzapPreferences Decode(std::span<const std::uint8_t, SIZE> bytes);
    std::array<std::uint8_t, SIZE> Encode() const;

    // File 1 of folder; the defaults when it is missing or short.
    static OrbzapPreferences Load(const std::string& folder);
    // False, leaving the previous file, when the write fails.
    bool Save(const std::string& folder) const;

    // Every new board sets the words at 80 and 84 to 40.
    void OnNewBoard();

    bool operator==(const OrbzapPreferences&) const = default;
};

} // namespace orvela
