#pragma once
// Pushjewel's rules under test: a chance source that plays a script and records
// every bound it was asked for, and boards drawn as pictures of rows.

#include "games/pushjewel/PushjewelBoard.h"
#include "games/pushjewel/PushjewelGameState.h"
#include "games/shell/GameRandom.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orvela::testing {

// Plays its values in order, then 0.
class ScriptedRandom : public GameRandom {
public:
    explicit ScriptedRandom(std::vector<int> values = {}) : m_values(std::move(values)) {}

    int Below(int bound) override {
        bounds.push_back(bound);
        return m_next < m_values.size() ? m_values[m_next++] : 0;
    }
    // A new script; the bounds asked so far are forgotten.
    void Script(std::vector<int> values) {
        m_values = std::move(values);
        m_next = 0;
        bounds.clear();
    }
    bool PlayedAll() const { return m_next == m_values.size(); }

    std::vector<int> bounds;

private:
    std::vector<int> m_values;
    std::size_t m_next = 0;
};

// Interior rows from row 1 down: '.' an empty cell, '1' to '6' a gem. Missing rows
// and the missing ends of short rows are empty.
inline PushjewelBoard::Cells CellsFrom(const std::vector<std::string>& rows) {
    PushjewelBoard::Cells cells{};
    for (std::size_t row = 0; row < rows.size() && row < 11; ++row) {
        for (std::size_t column = 0; column < rows[row].size() && column < 11; ++column) {
            const char mark = rows[row][column];
            cells[row * 11 + column] = mark == '.' ? 0 : static_cast<std::uint8_t>(mark - '0');
        }
    }
    return cells;
}

inline PushjewelBoard BoardFrom(const std::vector<std::string>& rows) {
    return *PushjewelBoard::FromCells(CellsFrom(rows));
}

// The interior as 11 rows of the same marks.
inline std::vector<std::string> PictureOf(const PushjewelBoard& board) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 11; ++row) {
        std::string line;
        for (int column = 1; column <= 11; ++column) {
            const int colour = board.At({row, column});
            line += colour == 0 ? '.' : static_cast<char>('0' + colour);
        }
        rows.push_back(line);
    }
    return rows;
}

// A game in progress on that board with every side and next colour the same.
inline PushjewelGameState GameOn(const std::vector<std::string>& rows, int colour,
                                 int misses_left = 5, int reserve = 5) {
    PushjewelGameState state;
    state.side_colours.fill(static_cast<std::uint8_t>(colour));
    state.next_colours.fill(static_cast<std::uint8_t>(colour));
    state.misses_left = static_cast<std::int8_t>(misses_left);
    state.reserve = static_cast<std::int8_t>(reserve);
    state.game_in_progress = true;
    state.cells = CellsFrom(rows);
    return state;
}

} // namespace orvela::testing
