#pragma once
// The rules by which skinned windows snap to each other's edges, stay glued,
// follow the main window and cascade on a roll-up. They work on the process-wide
// window lists of SkinnedWindow; a window calls them from its Resize and its
// double click. Rectangles are screen rectangles, right and bottom exclusive.

#include "platform/Geometry.h"

namespace orvela {

class SkinnedWindow;

// How far snapping has pulled a dragged window away from where the mouse wanted
// it; reset only when a counter passes SNAP_DISTANCE.
struct PullCounters {
    int x = 0;
    int y = 0;
};
PullCounters& GluePull();

// A glued window snaps within this distance (exclusive) ...
inline constexpr int SNAP_DISTANCE = 10;
// ... and an unglued one attaches within this distance (inclusive).
inline constexpr int ATTACH_DISTANCE = 9;

// Moves (x, y) of a width x height window onto an edge of `other` when it is near
// both horizontally and vertically; true when it attached.
bool Attach(int& x, int& y, int width, int height, const Rect& other);

// The snapping of Resize against every other shown window that counts as open:
// glued pairs pull together (and come apart past the pull limit), unglued ones
// attach. Changes x and y and the glued flags.
void SnapToShownWindows(SkinnedWindow& window, int& x, int& y, int width, int height);

// Recomputes the glued-state flags of every shown window from its contact, through
// chains of touching windows, with the main window.
void RecomputeGlue();

// Moves every window with a glued-state flag with the main window's move from
// old_rect to new_rect, and those glued for resizing with its size change.
void FollowMainWindow(const Rect& old_rect, const Rect& new_rect);

// Left and bottom edge of the open window with the greatest bottom edge (only
// bottom edges above 0 count; the first on a tie); (0, 0) when there is none.
Point LowestWindowCorner();

// Moves the glued windows stacked below `window` (whose bottom edge is `bottom`)
// down by delta, each at most once.
void CascadeBelow(const SkinnedWindow& window, int bottom, int delta);

} // namespace orvela
