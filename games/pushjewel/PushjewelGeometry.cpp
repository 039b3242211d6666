#include "games/pushjewel/PushjewelGeometry.h"

namespace orvela::pushjewel_geometry {

namespace {

constexpr int GRID_OFFSET = 11; // interior cell i starts at i * 23 + 11
constexpr int NEAR_RING = 5;    // row or column 0
constexpr int FAR_RING = 294;   // row or column 12
constexpr int NEAR_CORNER = 1;
constexpr int FAR_CORNER = 290;

// The pixel where index (a row or a column) starts, on a line that is a ring
// (with the cell at the corners) or not.
int Start(int index, bool corner) {
    if (index == 0)
        return corner ? NEAR_CORNER : NEAR_RING;
    if (index == PushjewelBoard::SIZE - 1)
        return corner ? FAR_CORNER : FAR_RING;
    return index * CELL + GRID_OFFSET;
}

} // namespace

Point Origin(PushjewelCell cell) {
    const bool corner = PushjewelBoard::IsCorner(cell);
    return Point{Start(cell.column, corner), Start(cell.row, corner)};
}

Rect Square(PushjewelCell cell) {
    const Point origin = Origin(cell);
    return Rect::FromSize(origin.x, origin.y, CELL, CELL);
}

std::optional<PushjewelCell> CellAt(int x, int y) {
    for (int row = 0; row < PushjewelBoard::SIZE; ++row) {
        for (int column = 0; column < PushjewelBoard::SIZE; ++column) {
            const PushjewelCell cell{row, column};
            const bool on_board = PushjewelBoard::IsInterior(cell) ||
                                  PushjewelBoard::IsRing(cell) || PushjewelBoard::IsCorner(cell);
            if (on_board && Square(cell).Contains(x, y))
                return cell;
        }
    }
    return std::nullopt;
}

} // namespace orvela::pushjewel_geometry
