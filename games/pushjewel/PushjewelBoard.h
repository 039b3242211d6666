#pragma once
// Pushjewel's board of 13 x 13 cells: the interior (rows and columns 1 to 11) holds
// the gems, 0 for an empty cell and 1 to 6 for a colour; the ring around it holds the
// launch positions of the four sides, the corners show the sides' next colours. The
// board knows slides and pushes, groups and the end check; it does not know the
// sides' colours, scores or drawing.

#include "games/shell/GameRandom.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvela {

struct PushjewelCell {
    int row = 0;
    int column = 0;

    bool operator==(const PushjewelCell&) const = default;
};

// Where the gems of one launch go. Without a push the moving gem slides from the
// ring cell straight to `to`. With one it slides to `contact` (the cell before the
// first gem of the line, which may be the ring cell itself), waits while the pushed
// gem moves from pushed_from to pushed_to, and follows it to `to`, right behind it.
struct PushjewelSlide {
    PushjewelCell from;
    PushjewelCell contact;
    PushjewelCell to;
    bool pushed = false; // whether a gem was moved
    PushjewelCell pushed_from;
    PushjewelCell pushed_to;
    int pushed_colour = 0;

    bool operator==(const PushjewelSlide&) const = default;
};

class PushjewelBoard {
public:
    static constexpr int SIZE = 13;
    static constexpr int FIRST = 1; // first and last interior row and column
    static constexpr int LAST = 11;
    static constexpr int INTERIOR_CELLS = 121;
    static constexpr int HIGHEST_COLOUR = 6;
    static constexpr int SIDES = 4; // 0 top, 1 right, 2 bottom, 3 left
    static constexpr int TOP = 0;
    static constexpr int RIGHT = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int LEFT = 3;

    // The interior colours row by row, as a saved board holds them.
    using Cells = std::array<std::uint8_t, INTERIOR_CELLS>;

    static bool IsInterior(PushjewelCell cell);
    // Rows 0 and 12 without the corners, columns 0 and 12 without the corners.
    static bool IsRing(PushjewelCell cell);
    static bool IsCorner(PushjewelCell cell);
    // The side of a ring cell (row 0 top, column 12 right, row 12 bottom, column 0
    // left), or -1 for any other cell.
    static int SideOfRingCell(PushjewelCell cell);
    // The step of a move from that side: top moves down, right left, bottom up and
    // left right; no step for a side out of range.
    static PushjewelCell DirectionOfSide(int side);
    // The corner that shows a side's next colour: top-left for the top, top-right
    // for the right, bottom-right for the bottom, bottom-left for the left side;
    // {0, 0} for a side out of range.
    static PushjewelCell CornerOfSide(int side);
    // The side whose next colour a corner shows, or -1.
    static int SideOfCorner(PushjewelCell cell);
    // The 44 ring cells: top left to right, right top to bottom, bottom left to
    // right, left top to bottom.
    static std::vector<PushjewelCell> RingCells();

    // A board from saved interior colours; nullopt when a colour is above 6.
    static std::optional<PushjewelBoard> FromCells(const Cells& cells);
    Cells InteriorCells() const;

    // The colour of an interior cell; 0 for an empty one and for any other cell.
    int At(PushjewelCell cell) const;
    // Ignored for a cell outside the interior or a colour outside 0 to 6.
    void Set(PushjewelCell cell, int colour);
    void Remove(const std::vector<PushjewelCell>& cells);
    void Clear();

    // A ring position is active when one of the first two interior cells in its
    // direction is empty; only an active position can launch.
    bool IsActive(PushjewelCell ring_cell) const;
    std::vector<PushjewelCell> ActiveRingCells() const;

    // Launches a gem of colour from a ring cell: it slides in, pushes the first gem
    // it meets as far as that gem can go and stops right behind it, or stops before
    // a gem that cannot move, or on the last interior cell of an empty line. Both
    // gems are placed. nullopt, changing nothing, for a cell that is not an active
    // ring position or a colour outside 1 to 6.
    std::optional<PushjewelSlide> Slide(PushjewelCell ring_cell, int colour);

    // The gems of the cell's colour connected to it through up, down, left and right
    // neighbours, the cell first and the others in the order a breadth-first search
    // reaches them (up, down, left, right); empty for an empty cell.
    std::vector<PushjewelCell> GroupOf(PushjewelCell cell) const;

    // The end check: true when every cell of rows 1 and 11, and of columns 1, 2, 10
    // and 11 in rows 3 to 9, holds a gem.
    bool IsFilledUp() const;

    // The colours found in the interior, lowest first.
    std::vector<int> PresentColours() const;
    int PresentColourCount() const;
    bool IsEmpty() const;
    // One colour drawn with equal chance from those present (one draw below their
    // count, even when it is 1); 0, without a draw, when the interior is empty.
    int RandomPresentColour(GameRandom& random) const;
    // Interior cells row by row.
    std::vector<PushjewelCell> EmptyCells() const;
    std::vector<PushjewelCell> CellsOfColour(int colour) const;

    bool operator==(const PushjewelBoard&) const = default;

private:
    std::array<std::array<std::uint8_t, SIZE>, SIZE> m_cells{};
};

// A draw below bound kept within [0, bound) whatever the source returns; 0 without
// a draw when bound is 0 or less.
int PushjewelDraw(GameRandom& random, int bound);
// Shuffles cells from the last to the first: each swaps with a drawn earlier one
// (one draw below i + 1 for position i).
void PushjewelShuffle(std::vector<PushjewelCell>& cells, GameRandom& random);

} // namespace orvela
