#pragma once
// Orbzap's field: 15 rows of 14 cells on a hexagonal grid whose odd rows sit half a
// cell to the right. A cell holds 0 (empty), a colour 1 to 6 or 7 (a black bubble).
// The grid knows the cells' centres and neighbours, groups of a colour, the bubbles
// that no longer hang from the top row, the colours it holds and rows moving down;
// it knows nothing of shots, scores or drawing.

#include "games/shell/GameRandom.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvela {

struct OrbzapCell {
    int row = 0;
    int column = 0;

    bool operator==(const OrbzapCell&) const = default;
};

class OrbzapGrid {
public:
    static constexpr int ROWS = 15;
    static constexpr int COLUMNS = 14;
    static constexpr int LOSING_ROW = 14; // a bubble here ends the game
    static constexpr int SAVED_ROWS = 14; // rows 0 to 13 go into a saved board
    static constexpr int SAVED_CELLS = SAVED_ROWS * COLUMNS;
    static constexpr int EMPTY = 0;
    static constexpr int HIGHEST_COLOUR = 6;
    static constexpr int BLACK = 7;
    // Whole pixels of the game screen.
    static constexpr int CELL_WIDTH = 22;
    static constexpr int ROW_HEIGHT = 21;
    static constexpr int FIRST_CENTRE = 11; // x of column 0 on even rows, y of row 0

    using Row = std::array<std::uint8_t, COLUMNS>;
    using SavedCells = std::array<std::uint8_t, SAVED_CELLS>;

    static bool IsInside(OrbzapCell cell);
    static bool IsColour(int value) { return value >= 1 && value <= HIGHEST_COLOUR; }
    // The centre in whole pixels: x = 22 c + 11 on even rows and 22 c + 22 on odd
    // ones, y = 21 r + 11.
    static int CentreX(OrbzapCell cell);
    static int CentreY(OrbzapCell cell);
    // The neighbours inside the grid in the order the searches visit them: left,
    // right, the two above, the two below (on an even row the upper and lower pairs
    // are columns c - 1 and c, on an odd row c and c + 1).
    static std::vector<OrbzapCell> Neighbours(OrbzapCell cell);

    // A grid from rows 0 to 13 of a saved board, row 14 empty; nullopt when a cell
    // holds more than 7.
    static std::optional<OrbzapGrid> FromSavedCells(const SavedCells& cells);
    SavedCells SavedCellsOf() const;

    // The contents of a cell; 0 for a cell outside the grid.
    int At(OrbzapCell cell) const;
    // Ignored for a cell outside the grid or a value above 7.
    void Set(OrbzapCell cell, int value);
    void Remove(const std::vector<OrbzapCell>& cells);
    void Clear();
    Row RowAt(int row) const;

    // The bubbles of the cell's colour connected to it through neighbours, the cell
    // first and the others in the order a breadth-first search reaches them; empty
    // for an empty cell.
    std::vector<OrbzapCell> GroupOf(OrbzapCell cell) const;
    // The bubbles that hang from row 0 through neighbours of any colour are
    // anchored; the others are returned, the bottom row first and each row from left
    // to right.
    std::vector<OrbzapCell> Unanchored() const;

    // The colours 1 to 6 found in the grid, lowest first (black is not a colour).
    std::vector<int> Colours() const;
    bool HasColouredBubble() const;
    bool RowHasBubble(int row) const;
    bool IsEmpty() const;

    // Every row moves down one (row r takes row r - 1, from 14 up to 1; what row 14
    // held is gone) and row 0 becomes new_row; values above 7 become empty.
    void MoveDown(const Row& new_row);

    bool operator==(const OrbzapGrid&) const = default;

private:
    std::array<Row, ROWS> m_cells{};
};

// A draw below bound kept within [0, bound) whatever the source returns; 0 without a
// draw when bound is 0 or less.
int OrbzapDraw(GameRandom& random, int bound);

} // namespace orvela
