#pragma once
// Pushjewel's preference record, file 1 of its folder: 144 bytes holding the
// options, the state of a game that can be continued and the last player's name;
// integers are little-endian. Decoding puts the default in place of a value outside
// its range; a damaged value of the game's state also ends the saved game, which
// then starts afresh instead of continuing in a state no game could reach. Reserved
// bytes are kept as read, so a sound record is written back byte for byte.

#include "games/records/RecordName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvela {

struct PushjewelPreferences {
    static constexpr std::size_t SIZE = 144;
    static constexpr std::size_t NAME_SIZE = 31;
    static constexpr std::size_t RESERVED_SIZE = 31;

    // Game types, modes, levels and effects as stored.
    static constexpr std::uint8_t UNICOLOR = 0;
    static constexpr std::uint8_t QUADCOLOR = 1;
    static constexpr std::uint8_t SMART_MIX = 2;
    static constexpr std::uint8_t ADV_MIX = 3;
    static constexpr std::uint8_t SHOOT_OUT = 0;
    static constexpr std::uint8_t STRATEGY = 1;
    static constexpr std::uint8_t ARCADE = 2;
    static constexpr std::uint8_t SNIPER = 3;
    static constexpr std::uint8_t NORMAL = 0;
    static constexpr std::uint8_t EASYRIDE = 3;
    static constexpr std::uint8_t EFFECTS_OFF = 0;
    static constexpr std::uint8_t EFFECTS_LOW = 1;
    static constexpr std::uint8_t EFFECTS_HIGH = 2;
    static constexpr std::uint8_t HIGHEST_COLOUR = 6; // colours 1 to 6, 0 for none
    static constexpr std::uint8_t HIGHEST_LOOK = 2;
    static constexpr std::uint8_t HIGHEST_SIDE = 3; // top, right, bottom, left
    static constexpr std::int32_t NEW_GAME_WORD = 30;

    std::uint8_t reserved_at_0 = 1;                // 0
    std::uint8_t interface_effects = EFFECTS_HIGH; // 1
    std::uint8_t gameplay_effects = EFFECTS_HIGH;  // 2
    bool show_effects_advice = true;               // 3
    std::uint8_t reserved_at_4 = 0;                // 4
    bool autosave = false;                         // 5
    bool game_in_progress = false;                 // 6: the game can be continued
    std::array<std::uint8_t, 6> gem_looks{};       // 7-12: look 0 to 2 of colours 1 to 6
    std::array<std::uint8_t, 4> side_colours{};    // 13-16: top, right, bottom, left
    std::array<std::uint8_t, 4> next_colours{};    // 17-20
    std::uint8_t repeat_count = 0;                 // 21: next colour kept in a row
    std::int8_t misses_left = 0;                   // 22
    std::int8_t reserve = 0;                       // 23: refills the misses left
    std::int32_t score = 0;                        // 24: in SNIPER the number of moves
    std::uint8_t last_side = 0;                    // 28
    std::array<std::uint8_t, 3> padding_at_29{};   // 29-31
    std::uint32_t move_timer = 0;                  // 32: ARCADE, tick count; 0 not started
    std::uint8_t game_type = UNICOLOR;             // 36
    std::uint8_t game_mode = STRATEGY;             // 37
    std::uint8_t level = EASYRIDE;                 // 38: 0 to 3
    std::array<std::uint8_t, RESERVED_SIZE> reserved_at_39{}; // 39
    std::array<std::uint8_t, RESERVED_SIZE> reserved_at_70{}; // 70
    RecordName<NAME_SIZE> last_player_name{ANONYMOUS_PLAYER}; // 101
    std::int32_t reserved_at_132 = 0;                         // 132
    std::int32_t reserved_at_136 = NEW_GAME_WORD;             // 136
    std::int32_t reserved_at_140 = NEW_GAME_WORD;             // 140

    static PushjewelPreferences Decode(std::span<const std::uint8_t, SIZE> bytes);
    std::array<std::uint8_t, SIZE> Encode() const;

    // File 1 of folder; the defaults when it is missing or short.
    static PushjewelPreferences Load(const std::string& folder);
    // False, leaving the previous file, when the write fails.
    bool Save(const std::string& folder) const;

    // Every new game sets the words at 136 and 140 to 30.
    void OnNewGame();

    bool operator==(const PushjewelPreferences&) const = default;
};

} // namespace orvela
