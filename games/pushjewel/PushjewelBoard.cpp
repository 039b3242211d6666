/*
 * Keeps the gems in a 13 x 13 array indexed directly by cell, of which only the interior is ever
 * filled. At reads 0 outside the interior and Set ignores such cells, so the walks can step over
 * the edge without harm. Slide relies on IsActive to accept a launch and then writes the result;
 * GroupOf only reads, and Remove empties the cells it is handed, so clearing a group after a
 * launch is left to the caller. The side tables share one numbering, which ties launch positions,
 * directions and corners together.
 */
#include "games/pushjewel/PushjewelBoard.h"

#include <algorithm>
#include <utility>

namespace orvela {

namespace {

// Indexed by side number, so the order must stay TOP, RIGHT, BOTTOM, LEFT. Each step points from
// that side's ring into the board.
constexpr std::array<PushjewelCell, PushjewelBoard::SIDES> DIRECTIONS = {
    PushjewelCell{1, 0}, PushjewelCell{0, -1}, PushjewelCell{-1, 0}, PushjewelCell{0, 1}};
// Up, down, left, right.
constexpr std::array<PushjewelCell, 4> NEIGHBOURS = {PushjewelCell{-1, 0}, PushjewelCell{1, 0},
                                                     PushjewelCell{0, -1}, PushjewelCell{0, 1}};
// In side order as well. SideOfCorner returns a position in this table, which keeps it the inverse
// of CornerOfSide.
constexpr std::array<PushjewelCell, PushjewelBoard::SIDES> CORNERS = {
    PushjewelCell{0, 0}, PushjewelCell{0, 12}, PushjewelCell{12, 12}, PushjewelCell{12, 0}};

PushjewelCell Step(PushjewelCell cell, PushjewelCell direction) {
    return {cell.row + direction.row, cell.column + direction.column};
}

bool InRange(int index) {
    return index >= PushjewelBoard::FIRST && index <= PushjewelBoard::LAST;
}

bool IsEdge(int index) {
    return index == 0 || index == PushjewelBoard::SIZE - 1;
}

} // namespace

bool PushjewelBoard::IsInterior(PushjewelCell cell) {
    return InRange(cell.row) && InRange(cell.column);
}

bool PushjewelBoard::IsRing(PushjewelCell cell) {
    // A corner fails both halves, since its other index is 0 or 12 and not within 1 to 11.
    return (IsEdge(cell.row) && InRange(cell.column)) || (IsEdge(cell.column) && InRange(cell.row));
}

bool PushjewelBoard::IsCorner(PushjewelCell cell) {
    return IsEdge(cell.row) && IsEdge(cell.column);
}

int PushjewelBoard::SideOfRingCell(PushjewelCell cell) {
    if (!IsRing(cell))
        return -1;
    // With corners ruled out, a ring cell lies on exactly one edge, so the order of these tests
    // does not affect the result.
    if (cell.row == 0)
        return TOP;
    if (cell.column == SIZE - 1)
        return RIGHT;
    return cell.row == SIZE - 1 ? BOTTOM : LEFT;
}

PushjewelCell PushjewelBoard::DirectionOfSide(int side) {
    return side >= 0 && side < SIDES ? DIRECTIONS[side] : PushjewelCell{};
}

PushjewelCell PushjewelBoard::CornerOfSide(int side) {
    return side >= 0 && side < SIDES ? CORNERS[side] : PushjewelCell{};
}

int PushjewelBoard::SideOfCorner(PushjewelCell cell) {
    const auto found = std::find(CORNERS.begin(), CORNERS.end(), cell);
    return found == CORNERS.end() ? -1 : static_cast<int>(found - CORNERS.begin());
}

std::vector<PushjewelCell> PushjewelBoard::RingCells() {
    std::vector<PushjewelCell> cells;
    for (int index = FIRST; index <= LAST; ++index)
        cells.push_back({0, index});
    for (int index = FIRST; index <= LAST; ++index)
        cells.push_back({index, SIZE - 1});
    for (int index = FIRST; index <= LAST; ++index)
        cells.push_back({SIZE - 1, index});
    for (int index = FIRST; index <= LAST; ++index)
        cells.push_back({index, 0});
    return cells;
}

std::optional<PushjewelBoard> PushjewelBoard::FromCells(const Cells& cells) {
    PushjewelBoard board;
    for (int index = 0; index < INTERIOR_CELLS; ++index) {
        // The values are unsigned, so only the upper bound needs a test. PresentColours uses
        // stored colours as array indices and depends on this limit.
        if (cells[index] > HIGHEST_COLOUR)
            return std::nullopt;
        // LAST serves as the row length here, which works because FIRST is 1. Index 25 becomes row
        // 1 + 2 = 3, column 1 + 3 = 4.
        board.m_cells[FIRST + index / LAST][FIRST + index % LAST] = cells[index];
    }
    return board;
}

PushjewelBoard::Cells PushjewelBoard::InteriorCells() const {
    Cells cells{};
    for (int index = 0; index < INTERIOR_CELLS; ++index)
        cells[index] = m_cells[FIRST + index / LAST][FIRST + index % LAST];
    return cells;
}

int PushjewelBoard::At(PushjewelCell cell) const {
    // A 0 can mean empty or outside, so a walk that looks for free cells must also ask IsInterior.
    return IsInterior(cell) ? m_cells[cell.row][cell.column] : 0;
}

void PushjewelBoard::Set(PushjewelCell cell, int colour) {
    if (IsInterior(cell) && colour >= 0 && colour <= HIGHEST_COLOUR)
        m_cells[cell.row][cell.column] = static_cast<std::uint8_t>(colour);
}

void PushjewelBoard::Remove(const std::vector<PushjewelCell>& cells) {
    for (const PushjewelCell cell : cells)
        Set(cell, 0);
}

void PushjewelBoard::Clear() {
    m_cells = {};
}

bool PushjewelBoard::IsActive(PushjewelCell ring_cell) const {
    const int side = SideOfRingCell(ring_cell);
    if (side < 0)
        return false;
    // If the first cell is empty the gem can enter; if only the second is, the gem in the first
    // can be pushed one cell on to make room. For {0, 5} these are {1, 5} and {2, 5}.
    const PushjewelCell first = Step(ring_cell, DIRECTIONS[side]);
    return At(first) == 0 || At(Step(first, DIRECTIONS[side])) == 0;
}

std::vector<PushjewelCell> PushjewelBoard::ActiveRingCells() const {
    std::vector<PushjewelCell> active;
    for (const PushjewelCell cell : RingCells()) {
        if (IsActive(cell))
            active.push_back(cell);
    }
    return active;
}

std::optional<PushjewelSlide> PushjewelBoard::Slide(PushjewelCell ring_cell, int colour) {
    // This test also ensures that SideOfRingCell below gives a valid index and not -1.
    if (!IsActive(ring_cell) || colour < 1 || colour > HIGHEST_COLOUR)
        return std::nullopt;
    const PushjewelCell direction = DIRECTIONS[SideOfRingCell(ring_cell)];
    PushjewelSlide slide;
    slide.from = ring_cell;
    // A line holds at most 11 cells: the steps are bounded by the board's size.
    PushjewelCell position = ring_cell;
    for (int step = 0; step < SIZE; ++step) {
        const PushjewelCell next = Step(position, direction);
        if (!IsInterior(next) || At(next) != 0)
            break;
        position = next;
    }
    // Without a push, this is also the final cell. When the first interior cell is taken, the gem
    // has not moved yet and contact is the ring cell itself.
    slide.contact = position;
    slide.to = position;
    // In an empty line this falls on the opposite ring, and there is nothing to push.
    const PushjewelCell obstacle = Step(position, direction);
    if (IsInterior(obstacle)) {
        PushjewelCell end = obstacle;
        for (int step = 0; step < SIZE; ++step) {
            const PushjewelCell next = Step(end, direction);
            if (!IsInterior(next) || At(next) != 0)
                break;
            end = next;
        }
        // The first gem moves only if there is a free cell behind it. From the top of column 5
        // with gems in rows 4 and 7, contact is row 3, the gem of row 4 goes to row 6 and the new
        // one stops in row 5.
        if (end != obstacle) {
            slide.pushed = true;
            slide.pushed_from = obstacle;
            slide.pushed_to = end;
            slide.pushed_colour = At(obstacle);
            slide.to = {end.row - direction.row, end.column - direction.column};
        }
    }
    // An active position always lets the gem in; kept as a guard for the arrays.
    if (!IsInterior(slide.to))
        return std::nullopt;
    // The old cell must be cleared before the launched gem is placed: after a push of one cell,
    // `to` equals pushed_from, and clearing it later would erase the new gem.
    if (slide.pushed) {
        Set(slide.pushed_from, 0);
        Set(slide.pushed_to, slide.pushed_colour);
    }
    Set(slide.to, colour);
    return slide;
}

std::vector<PushjewelCell> PushjewelBoard::GroupOf(PushjewelCell cell) const {
    const int colour = At(cell);
    // Without this return, a search for 0 would match cells outside the interior too and run past
    // the edges of seen.
    if (colour == 0)
        return {};
    std::array<std::array<bool, SIZE>, SIZE> seen{};
    // The list is both result and queue: cells found are appended and visited later. Marking them
    // when they are appended keeps a cell reached from two neighbours from entering twice.
    std::vector<PushjewelCell> group{cell};
    seen[cell.row][cell.column] = true;
    // Every interior cell enters the list at most once, so the walk ends.
    for (std::size_t index = 0; index < group.size(); ++index) {
        for (const PushjewelCell direction : NEIGHBOURS) {
            const PushjewelCell next = Step(group[index], direction);
            if (At(next) != colour || seen[next.row][next.column])
                continue;
            seen[next.row][next.column] = true;
            group.push_back(next);
        }
    }
    return group;
}

// This differs from having no active ring cell: an empty {2, 5} is not looked at here, yet it
// keeps {0, 5} active.
bool PushjewelBoard::IsFilledUp() const {
    for (int column = FIRST; column <= LAST; ++column) {
        if (At({FIRST, column}) == 0 || At({LAST, column}) == 0)
            return false;
    }
    for (int row = 3; row <= 9; ++row) {
        for (const int column : {1, 2, 10, 11}) {
            if (At({row, column}) == 0)
                return false;
        }
    }
    return true;
}

std::vector<int> PushjewelBoard::PresentColours() const {
    // Entry 0 collects the empty cells and is skipped when the list is built.
    std::array<bool, HIGHEST_COLOUR + 1> found{};
    for (int row = FIRST; row <= LAST; ++row) {
        for (int column = FIRST; column <= LAST; ++column)
            found[m_cells[row][column]] = true;
    }
    std::vector<int> colours;
    for (int colour = 1; colour <= HIGHEST_COLOUR; ++colour) {
        if (found[colour])
            colours.push_back(colour);
    }
    return colours;
}

int PushjewelBoard::PresentColourCount() const {
    return static_cast<int>(PresentColours().size());
}

bool PushjewelBoard::IsEmpty() const {
    return PresentColours().empty();
}

int PushjewelBoard::RandomPresentColour(GameRandom& random) const {
    const std::vector<int> colours = PresentColours();
    if (colours.empty())
        return 0;
    return colours[PushjewelDraw(random, static_cast<int>(colours.size()))];
}

std::vector<PushjewelCell> PushjewelBoard::EmptyCells() const {
    return CellsOfColour(0);
}

std::vector<PushjewelCell> PushjewelBoard::CellsOfColour(int colour) const {
    std::vector<PushjewelCell> cells;
    for (int row = FIRST; row <= LAST; ++row) {
        for (int column = FIRST; column <= LAST; ++column) {
            // No range check is needed: a colour that is not on the board just gives an empty
            // list, and 0 finds the empty cells.
            if (m_cells[row][column] == colour)
                cells.push_back({row, column});
        }
    }
    return cells;
}

int PushjewelDraw(GameRandom& random, int bound) {
    if (bound <= 0)
        return 0;
    // Callers use the result as an index, so a source that returned 5 for a bound of 5 is held at
    // 4.
    return std::clamp(random.Below(bound), 0, bound - 1);
}

void PushjewelShuffle(std::vector<PushjewelCell>& cells, GameRandom& random) {
    // The bound index + 1 lets a cell stay where it is. Four cells take three draws, below 4, 3
    // and 2; the size is cast to int before the subtraction, so an empty list starts at -1 and
    // takes none.
    for (int index = static_cast<int>(cells.size()) - 1; index > 0; --index)
        std::swap(cells[index], cells[PushjewelDraw(random, index + 1)]);
}

} // namespace orvela
