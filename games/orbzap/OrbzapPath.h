#pragma once
// The path of one Orbzap shot, computed at once when the player taps: from the
// launcher in fixed steps towards the tap, bouncing off the side walls, until the
// bubble meets the field or the top row; the landing cell is the last free cell it
// crossed. Positions are in 1/256 pixel. The path keeps its turning points (the
// launcher, each bounce, the end) so that a flight can follow it exactly; it knows
// nothing of colours, scores or drawing.

#include "games/orbzap/OrbzapGrid.h"

#include <optional>
#include <vector>

namespace orvela {

// A position or a step on the game screen in 1/256 pixel.
struct OrbzapPoint {
    int x = 0;
    int y = 0;

    bool operator==(const OrbzapPoint&) const = default;
};

// Where the path turns: the point, how many steps from the launcher it lies, and the
// step the path takes from there on.
struct OrbzapTurn {
    OrbzapPoint point;
    int step = 0;
    OrbzapPoint velocity;

    bool operator==(const OrbzapTurn&) const = default;
};

class OrbzapPath {
public:
    static constexpr int ONE = 256; // one pixel
    static constexpr int LAUNCHER_X = 160;
    static constexpr int LAUNCHER_Y = 308; // a tap at this y or below shoots nothing
    static constexpr int LEFT_WALL = 10;
    static constexpr int RIGHT_WALL = 310;
    static constexpr int STICKY_RADIUS = 18; // whole pixels, distance strictly below
    static constexpr int SLIPPY_RADIUS = 11;
    // Every step rises at least a quarter of a pixel, so a shot aimed nearly along
    // the launcher's row still reaches the top within about 1,100 steps; the aim is
    // clamped to that slope.
    static constexpr int MIN_RISE = ONE / 4;
    // No path goes further: the minimum rise keeps every path well below this.
    static constexpr int MAX_STEPS = 4096;

    // The path of a shot towards the tap (x, y) in whole pixels of the game screen
    // over the grid as it is. nullopt for a tap at y 308 or below, and when the cell
    // above the launcher is already taken (no free cell to land on).
    static std::optional<OrbzapPath> Compute(const OrbzapGrid& grid, int tap_x, int tap_y,
                                             int stick_radius);

    // The step towards the tap: (0, -1 pixel) straight up; (+-1 pixel, -|dy| / |dx|)
    // when the tap lies further to the side than above; else (dx / |dy|, -1 pixel);
    // fractions truncated towards zero, the rise at least MIN_RISE. (0, 0) for a tap
    // at y 308 or below.
    static OrbzapPoint StepTowards(int tap_x, int tap_y);
    // The cell under a point: row (y - 11) / 21, column (x - 1) / 22 on even rows and
    // (x - 12) / 22 on odd ones, in whole pixels truncated towards zero, the column
    // kept within 0 to 13; nullopt above row 0 or below row 14.
    static std::optional<OrbzapCell> CellUnder(OrbzapPoint point);
    // Whether a bubble in the free cell at point stops there: one of the occupied
    // cells above it ((r - 1, c) and (r - 1, c - 1) on an even row, (r - 1, c + 1) on
    // an odd one), left or right of it has its centre closer than radius pixels.
    static bool Sticks(const OrbzapGrid& grid, OrbzapPoint point, OrbzapCell cell, int radius);

    const std::vector<OrbzapTurn>& Turns() const { return m_turns; }
    OrbzapPoint Start() const { return m_turns.front().point; }
    OrbzapPoint End() const { return m_turns.back().point; }
    int Steps() const { return m_turns.back().step; }
    int Bounces() const { return static_cast<int>(m_turns.size()) - 2; }
    // The step count of the last bounce, 0 without any.
    int LastBounceStep() const;
    OrbzapCell Landing() const { return m_landing; }
    // The point after a number of steps, exactly as the path computed it; steps are
    // kept within 0 and Steps().
    OrbzapPoint PositionAt(int step) const;

    bool operator==(const OrbzapPath&) const = default;

    // A path of no steps that stays on the launcher, for reports yet to be filled.
    OrbzapPath();

private:
    std::vector<OrbzapTurn> m_turns;
    OrbzapCell m_landing;
};

} // namespace orvela
