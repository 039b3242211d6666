// Pushjewel's saved game of any content, its preference record ("Pref1", 144
// bytes) and its saved board ("Pref2", 121 bytes), must be continued or refused
// without fault, the way the game does at its start; the bytes after them are
// taps that play on, at most MAX_TAPS of them, so that an input stays quick. A
// game continued is the game saved, and whatever the game would save when it
// closes must be continued again.

#include "fuzz/FuzzInput.h"
#include "games/pushjewel/PushjewelMatch.h"
#include "games/records/GameFiles.h"
#include "games/records/PushjewelPreferences.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace orvela;

constexpr int MAX_TAPS = 24;

PushjewelGameState SavedGame(const PushjewelPreferences& preferences,
                             const std::array<std::uint8_t, PUSHJEWEL_SAVED_BOARD_SIZE>& board) {
    PushjewelGameState state;
    state.side_colours = preferences.side_colours;
    state.next_colours = preferences.next_colours;
    state.repeat_count = preferences.repeat_count;
    state.misses_left = preferences.misses_left;
    state.reserve = preferences.reserve;
    state.score = preferences.score;
    state.last_side = preferences.last_side;
    state.move_timer = preferences.move_timer;
    state.game_in_progress = preferences.game_in_progress;
    std::copy(board.begin(), board.end(), state.cells.begin());
    return state;
}

// Every cell as the screen draws it and as a tap would take it.
void CheckCells(const PushjewelMatch& match) {
    for (int row = -1; row <= PushjewelBoard::SIZE; ++row) {
        for (int column = -1; column <= PushjewelBoard::SIZE; ++column) {
            const int colour = match.ColourShownAt({row, column});
            if (colour < 0 || colour > PushjewelBoard::HIGHEST_COLOUR)
                std::abort();
            match.WhatTapDoes({row, column});
        }
    }
}

// A tap byte: below 176 one of the 44 ring cells, else an interior cell (a hint).
void Tap(PushjewelMatch& match, std::uint8_t tap, std::uint32_t& now_ms) {
    static const std::vector<PushjewelCell> ring = PushjewelBoard::RingCells();
    now_ms += 1 + tap * 97u;
    match.StartWaiting(now_ms);
    if (tap < 4 * ring.size()) {
        match.Launch(ring[tap % ring.size()], now_ms);
    } else {
        const int interior = tap % PushjewelBoard::INTERIOR_CELLS;
        match.HintFor({1 + interior / 11, 1 + interior % 11});
    }
    match.MissesNotice();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(std::span(data, size));
    const auto preferences = PushjewelPreferences::Decode(input.Take<PushjewelPreferences::SIZE>());
    const auto board = input.Take<PUSHJEWEL_SAVED_BOARD_SIZE>();
    fuzz::SteppingRandom random;
    PushjewelMatch match(random,
                         PushjewelSettings::FromRecord(preferences.game_type, preferences.game_mode,
                                                       preferences.level));
    const PushjewelGameState saved = SavedGame(preferences, board);
    if (!preferences.game_in_progress || !match.Restore(saved)) {
        match.NewGame();
    } else if (!(match.SavedState() == saved)) {
        std::abort();
    }
    CheckCells(match);
    std::uint32_t now_ms = 1;
    for (int tap = 0; tap < MAX_TAPS && !input.AtEnd() && match.IsWaiting(); ++tap)
        Tap(match, input.Byte(), now_ms);
    CheckCells(match);

    const PushjewelGameState left = match.SavedState();
    fuzz::SteppingRandom other_random;
    PushjewelMatch continued(other_random, match.Settings());
    if (match.InProgress() && (!continued.Restore(left) || !(continued.SavedState() == left)))
        std::abort();
    return 0;
}
