#pragma once
// Where the cells of Pushjewel's board lie on the 320 x 320 game screen: every
// cell is a 23 x 23 square; interior cells follow a grid from (34, 34); the ring
// cells stand a little apart from the interior, and the corner cells further out.

#include "games/pushjewel/PushjewelBoard.h"
#include "platform/Geometry.h"

#include <optional>

namespace orvela {

namespace pushjewel_geometry {

inline constexpr int CELL = 23;
inline constexpr int CORNER_MARKER = 15;

// The top-left corner of a cell's square.
Point Origin(PushjewelCell cell);
Rect Square(PushjewelCell cell);
// The cell whose square holds the point, if any.
std::optional<PushjewelCell> CellAt(int x, int y);

} // namespace pushjewel_geometry

} // namespace orvela
