#pragma once
// The state of a Pushjewel game as the preference record and the saved board keep
// it, so that a game left in play can be continued: nothing else is needed to go on.

#include "games/pushjewel/PushjewelBoard.h"

#include <array>
#include <cstdint>

namespace orvela {

struct PushjewelGameState {
    std::array<std::uint8_t, PushjewelBoard::SIDES> side_colours{}; // top, right, bottom, left
    std::array<std::uint8_t, PushjewelBoard::SIDES> next_colours{};
    std::uint8_t repeat_count = 0; // next colour kept in a row
    std::int8_t misses_left = 0;
    std::int8_t reserve = 0;
    std::int32_t score = 0; // in SNIPER the number of moves
    std::uint8_t last_side = 0;
    std::uint32_t move_timer = 0; // ARCADE: tick count when the wait began, 0 not started
    bool game_in_progress = false;
    PushjewelBoard::Cells cells{}; // interior rows 1 to 11, columns 1 to 11, row by row

    bool operator==(const PushjewelGameState&) const = default;
};

} // namespace orvela
