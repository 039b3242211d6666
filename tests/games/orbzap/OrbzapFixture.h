#pragma once
// Orbzap's rules under test: a chance source that plays a script and records every
// bound it was asked for, grids drawn as pictures of rows, and saved games on them.

#include "games/orbzap/OrbzapGameState.h"
#include "games/orbzap/OrbzapGrid.h"
#include "games/orbzap/OrbzapSettings.h"
#include "games/shell/GameRandom.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace orvela::testing {

// Plays its values in order, then `after` (0 unless told).
class ScriptedDraws : public GameRandom {
public:
    explicit ScriptedDraws(std::vector<int> values = {}, int after = 0)
        : m_values(std::move(values)), m_after(after) {}

    int Below(int bound) override {
        bounds.push_back(bound);
        return m_next < m_values.size() ? m_values[m_next++] : m_after;
    }
    // A new script; the bounds asked so far are forgotten.
    void Script(std::vector<int> values, int after = 0) {
        m_values = std::move(values);
        m_after = after;
        m_next = 0;
        bounds.clear();
    }
    bool PlayedAll() const { return m_next == m_values.size(); }

    std::vector<int> bounds;

private:
    std::vector<int> m_values;
    int m_after = 0;
    std::size_t m_next = 0;
};

// Fair draws from a seeded generator, for games played at random.
class SeededDraws : public GameRandom {
public:
    explicit SeededDraws(unsigned seed) : m_engine(seed) {}
    int Below(int bound) override {
        return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

// Rows from row 0 down: '.' an empty cell, '1' to '6' a colour, '7' a black bubble.
// Missing rows and the missing ends of short rows are empty.
inline OrbzapGrid GridFrom(const std::vector<std::string>& rows) {
    OrbzapGrid grid;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const char mark = rows[row][column];
            grid.Set({static_cast<int>(row), static_cast<int>(column)},
                     mark == '.' ? 0 : mark - '0');
        }
    }
    return grid;
}

// The 15 rows in the same marks, without the empty rows at the bottom.
inline std::vector<std::string> PictureOf(const OrbzapGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < OrbzapGrid::ROWS; ++row) {
        std::string line;
        for (int column = 0; column < OrbzapGrid::COLUMNS; ++column) {
            const int value = grid.At({row, column});
            line += value == 0 ? '.' : static_cast<char>('0' + value);
        }
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back() == std::string(OrbzapGrid::COLUMNS, '.'))
        rows.pop_back();
    return rows;
}

// A game in progress on that picture (rows 0 to 13).
inline OrbzapGameState GameOn(const std::vector<std::string>& rows, int launcher, int next,
                              OrbzapSettings settings = {}, int spare_shots = 5, int reserve = 5) {
    OrbzapGameState state;
    state.mode = static_cast<std::uint8_t>(settings.mode);
    state.level = static_cast<std::uint8_t>(settings.level);
    state.slippy_bubbles = settings.slippy_bubbles;
    state.launcher_colour = static_cast<std::uint8_t>(launcher);
    state.next_colour = static_cast<std::uint8_t>(next);
    state.spare_shots = static_cast<std::int8_t>(spare_shots);
    state.reserve = static_cast<std::int8_t>(reserve);
    state.game_in_progress = true;
    state.cells = GridFrom(rows).SavedCellsOf();
    return state;
}

} // namespace orvela::testing
