#pragma once
// The state of an Orbzap game as the preference record and the saved board keep
// it, so that a game left in play can be continued: the game's fields of the record
// under the record's names, and the board's rows 0 to 13. The saved board is 198
// bytes: those 196 cells row by row, then two unused bytes.

#include "games/orbzap/OrbzapGrid.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvela {

struct OrbzapGameState {
    static constexpr std::size_t SAVED_BOARD_SIZE = 198;
    using SavedBoard = std::array<std::uint8_t, SAVED_BOARD_SIZE>;

    std::uint8_t mode = 0;  // 0 STRATEGY, 1 ARCADE, 2 SNIPER, 3 MARATHON
    std::uint8_t level = 0; // 0 NOVICE, 1 EXPERT, 2 MASTER
    bool slippy_bubbles = true;
    std::uint8_t next_colour = 0;
    std::uint8_t launcher_colour = 0; // on the launcher when the game was left
    std::int8_t reserve = 0;
    std::int8_t spare_shots = 0;
    std::int32_t score = 0;                   // in SNIPER the number of shots
    std::int32_t timer_or_marathon_level = 0; // ARCADE milliseconds, MARATHON level
    bool game_in_progress = false;
    OrbzapGrid::SavedCells cells{}; // rows 0 to 13, row by row

    // The saved board file's bytes.
    SavedBoard Board() const {
        SavedBoard bytes{};
        std::copy(cells.begin(), cells.end(), bytes.begin());
        return bytes;
    }
    void SetBoard(std::span<const std::uint8_t, SAVED_BOARD_SIZE> bytes) {
        std::copy_n(bytes.begin(), cells.size(), cells.begin());
    }

    bool operator==(const OrbzapGameState&) const = default;
};

} // namespace orvela
