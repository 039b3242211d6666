/*
 * Keeps the board of bubbles on staggered rows and answers what the rules ask: which cells touch,
 * which bubbles form a group, which hang loose. Neighbours carries the geometry, and GroupOf and
 * Unanchored both walk outwards through it with a growing list and a table of visited cells. These
 * two only report cells; taking bubbles off is a separate call to Remove. At reads a cell outside
 * the board as EMPTY and Set ignores it, so callers of these need no bounds check.
 */
#include "games/orbzap/OrbzapGrid.h"

#include <algorithm>

namespace orvela {

namespace {

bool IsEvenRow(int row) {
    return row % 2 == 0;
}

bool IsValue(int value) {
    return value >= OrbzapGrid::EMPTY && value <= OrbzapGrid::BLACK;
}

} // namespace

bool OrbzapGrid::IsInside(OrbzapCell cell) {
    return cell.row >= 0 && cell.row < ROWS && cell.column >= 0 && cell.column < COLUMNS;
}

int OrbzapGrid::CentreX(OrbzapCell cell) {
    // Odd rows start from a different offset, which staggers them against the even ones;
    // Neighbours depends on the same parity.
    const int offset = IsEvenRow(cell.row) ? FIRST_CENTRE : CELL_WIDTH;
    return CELL_WIDTH * cell.column + offset;
}

int OrbzapGrid::CentreY(OrbzapCell cell) {
    return ROW_HEIGHT * cell.row + FIRST_CENTRE;
}

std::vector<OrbzapCell> OrbzapGrid::Neighbours(OrbzapCell cell) {
    const int r = cell.row;
    const int c = cell.column;
    // The column of the left one of the pairs above and below.
    const int pair = IsEvenRow(r) ? c - 1 : c;
    // Even rows lean left and odd rows right: (4, 3) touches columns 2 and 3 above and below, (5,
    // 3) touches 3 and 4. A corner such as (0, 0) keeps only (0, 1) and (1, 0).
    const std::array<OrbzapCell, 6> around = {OrbzapCell{r, c - 1},    OrbzapCell{r, c + 1},
                                              OrbzapCell{r - 1, pair}, OrbzapCell{r - 1, pair + 1},
                                              OrbzapCell{r + 1, pair}, OrbzapCell{r + 1, pair + 1}};
    std::vector<OrbzapCell> inside;
    for (const OrbzapCell neighbour : around) {
        if (IsInside(neighbour))
            inside.push_back(neighbour);
    }
    return inside;
}

std::optional<OrbzapGrid> OrbzapGrid::FromSavedCells(const SavedCells& cells) {
    OrbzapGrid grid;
    for (int index = 0; index < SAVED_CELLS; ++index) {
        // One value outside EMPTY to BLACK rejects the whole board rather than leaving a gap in
        // it.
        if (!IsValue(cells[index]))
            return std::nullopt;
        grid.m_cells[index / COLUMNS][index % COLUMNS] = cells[index];
    }
    return grid;
}

OrbzapGrid::SavedCells OrbzapGrid::SavedCellsOf() const {
    SavedCells cells{};
    for (int index = 0; index < SAVED_CELLS; ++index)
        cells[index] = m_cells[index / COLUMNS][index % COLUMNS];
    return cells;
}

int OrbzapGrid::At(OrbzapCell cell) const {
    return IsInside(cell) ? m_cells[cell.row][cell.column] : EMPTY;
}

void OrbzapGrid::Set(OrbzapCell cell, int value) {
    if (IsInside(cell) && IsValue(value))
        m_cells[cell.row][cell.column] = static_cast<std::uint8_t>(value);
}

void OrbzapGrid::Remove(const std::vector<OrbzapCell>& cells) {
    for (const OrbzapCell cell : cells)
        Set(cell, EMPTY);
}

void OrbzapGrid::Clear() {
    m_cells = {};
}

OrbzapGrid::Row OrbzapGrid::RowAt(int row) const {
    return row >= 0 && row < ROWS ? m_cells[row] : Row{};
}

std::vector<OrbzapCell> OrbzapGrid::GroupOf(OrbzapCell cell) const {
    const int colour = At(cell);
    // A cell outside the board reads as EMPTY and stops here, so the cell can index the table
    // below.
    if (colour == EMPTY)
        return {};
    std::array<std::array<bool, COLUMNS>, ROWS> seen{};
    std::vector<OrbzapCell> group{cell};
    seen[cell.row][cell.column] = true;
    // Every cell enters the list at most once, so the walk ends.
    for (std::size_t index = 0; index < group.size(); ++index) {
        for (const OrbzapCell next : Neighbours(group[index])) {
            if (At(next) != colour || seen[next.row][next.column])
                continue;
            seen[next.row][next.column] = true;
            group.push_back(next);
        }
    }
    return group;
}

std::vector<OrbzapCell> OrbzapGrid::Unanchored() const {
    std::array<std::array<bool, COLUMNS>, ROWS> anchored{};
    std::vector<OrbzapCell> queue;
    // Bubbles in the top row hold the others up; support passes through neighbours of any colour,
    // black included.
    for (int column = 0; column < COLUMNS; ++column) {
        if (m_cells[0][column] != EMPTY) {
            anchored[0][column] = true;
            queue.push_back({0, column});
        }
    }
    for (std::size_t index = 0; index < queue.size(); ++index) {
        for (const OrbzapCell next : Neighbours(queue[index])) {
            if (At(next) == EMPTY || anchored[next.row][next.column])
                continue;
            anchored[next.row][next.column] = true;
            queue.push_back(next);
        }
    }
    std::vector<OrbzapCell> loose;
    // Loose bubbles are listed from the lowest row up, and left to right within a row.
    for (int row = ROWS - 1; row >= 0; --row) {
        for (int column = 0; column < COLUMNS; ++column) {
            if (m_cells[row][column] != EMPTY && !anchored[row][column])
                loose.push_back({row, column});
        }
    }
    return loose;
}

std::vector<int> OrbzapGrid::Colours() const {
    std::array<bool, BLACK + 1> found{};
    for (const Row& row : m_cells) {
        for (const std::uint8_t value : row)
            found[std::min<int>(value, BLACK)] = true;
    }
    std::vector<int> colours;
    // Black is marked above but left out here, so the result holds the colours in ascending order
    // without duplicates.
    for (int colour = 1; colour <= HIGHEST_COLOUR; ++colour) {
        if (found[colour])
            colours.push_back(colour);
    }
    return colours;
}

bool OrbzapGrid::HasColouredBubble() const {
    // A board with nothing but black bubbles gives false here, although IsEmpty is false for it
    // too.
    return !Colours().empty();
}

bool OrbzapGrid::RowHasBubble(int row) const {
    const Row cells = RowAt(row);
    return std::any_of(cells.begin(), cells.end(), [](std::uint8_t value) { return value != 0; });
}

bool OrbzapGrid::IsEmpty() const {
    for (int row = 0; row < ROWS; ++row) {
        if (RowHasBubble(row))
            return false;
    }
    return true;
}

void OrbzapGrid::MoveDown(const Row& new_row) {
    // Copied from the bottom up, since going down would spread row 0 over the whole board. The old
    // content of the last row is lost.
    for (int row = ROWS - 1; row >= 1; --row)
        m_cells[row] = m_cells[row - 1];
    for (int column = 0; column < COLUMNS; ++column)
        m_cells[0][column] = IsValue(new_row[column]) ? new_row[column] : EMPTY;
}

int OrbzapDraw(GameRandom& random, int bound) {
    if (bound <= 0)
        return 0;
    // Keeps the result from 0 to bound - 1 whatever the generator returns.
    return std::clamp(random.Below(bound), 0, bound - 1);
}

} // namespace orvela
