/*
 * Traces a shot in whole 1/256 pixel units, one step at a time: StepTowards turns the tap into a
 * step, and Compute adds it up, reverses it at the side walls and uses CellUnder and Sticks to
 * find where the bubble stops. Motion between two stored turns is linear, so PositionAt can
 * rebuild a position from the turn before it without rounding. The turn list holds at least a
 * start and an end, on which Bounces and LastBounceStep rely.
 */
#include "games/orbzap/OrbzapPath.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orvela {

namespace {

// Odd rows sit 11 pixels, half a cell, further right than even ones.
constexpr int CELL_COLUMN_OFFSET_EVEN = 1;
constexpr int CELL_COLUMN_OFFSET_ODD = 12;

std::int64_t SquaredDistance(OrbzapPoint point, OrbzapCell cell) {
    // In 64 bits: 300 pixels are 76,800 units, and the square, about 5.9 billion, does not fit a
    // 32-bit int.
    const std::int64_t dx = std::int64_t{point.x} - OrbzapGrid::CentreX(cell) * OrbzapPath::ONE;
    const std::int64_t dy = std::int64_t{point.y} - OrbzapGrid::CentreY(cell) * OrbzapPath::ONE;
    return dx * dx + dy * dy;
}

} // namespace

OrbzapPath::OrbzapPath()
    : m_turns{{{LAUNCHER_X * ONE, LAUNCHER_Y * ONE}, 0, {}},
              {{LAUNCHER_X * ONE, LAUNCHER_Y * ONE}, 0, {}}} {}

OrbzapPoint OrbzapPath::StepTowards(int tap_x, int tap_y) {
    // In 64 bits: a tap far off the screen must not overflow the fractions.
    const std::int64_t dx = std::int64_t{tap_x} - LAUNCHER_X;
    const std::int64_t rise = std::int64_t{LAUNCHER_Y} - tap_y;
    if (rise <= 0)
        return {};
    if (dx == 0)
        return {0, -ONE};
    const std::int64_t side = dx < 0 ? -dx : dx;
    // The longer side moves a whole pixel per step. A tap at (260, 258) lies 100 right and 50 up:
    // up is 50 * 256 / 100 = 128, so the step is (256, -128).
    if (side > rise) {
        const auto up = static_cast<int>(rise * ONE / side);
        return {dx > 0 ? ONE : -ONE, -std::max(up, MIN_RISE)};
    }
    return {static_cast<int>(dx * ONE / rise), -ONE};
}

std::optional<OrbzapCell> OrbzapPath::CellUnder(OrbzapPoint point) {
    const int x = point.x / ONE;
    const int y = point.y / ONE;
    // Tested before dividing, because truncation would also put points above the field into row 0.
    // As it is, row 0 reaches up to y -9.
    if (y - OrbzapGrid::FIRST_CENTRE <= -OrbzapGrid::ROW_HEIGHT)
        return std::nullopt;
    const int row = (y - OrbzapGrid::FIRST_CENTRE) / OrbzapGrid::ROW_HEIGHT;
    if (row >= OrbzapGrid::ROWS)
        return std::nullopt;
    const int offset = row % 2 == 0 ? CELL_COLUMN_OFFSET_EVEN : CELL_COLUMN_OFFSET_ODD;
    const int column =
        std::clamp((x - offset) / OrbzapGrid::CELL_WIDTH, 0, OrbzapGrid::COLUMNS - 1);
    return OrbzapCell{row, column};
}

bool OrbzapPath::Sticks(const OrbzapGrid& grid, OrbzapPoint point, OrbzapCell cell, int radius) {
    const int r = cell.row;
    const int c = cell.column;
    const int diagonal = r % 2 == 0 ? c - 1 : c + 1;
    const std::array<OrbzapCell, 4> around = {OrbzapCell{r - 1, c}, OrbzapCell{r - 1, diagonal},
                                              OrbzapCell{r, c - 1}, OrbzapCell{r, c + 1}};
    const std::int64_t reach = std::int64_t{radius} * ONE;
    return std::any_of(around.begin(), around.end(), [&](OrbzapCell near) {
        return grid.At(near) != OrbzapGrid::EMPTY && SquaredDistance(point, near) < reach * reach;
    });
}

// E.g. a tap at (319, 307) on an empty grid: each step goes one pixel right and a
// quarter of a pixel up (the clamped rise), bounces on 310 at step 150 (y 270.5),
// on 10 at step 450, on 310 at 750 and on 10 at 1050 (y 45.5), and enters row 0 at
// step 1105 in (65, 31.75): the landing cell is (0, 2).
std::optional<OrbzapPath> OrbzapPath::Compute(const OrbzapGrid& grid, int tap_x, int tap_y,
                                              int stick_radius) {
    if (tap_y >= LAUNCHER_Y)
        return std::nullopt;
    OrbzapPoint velocity = StepTowards(tap_x, tap_y);
    OrbzapPoint point{LAUNCHER_X * ONE, LAUNCHER_Y * ONE};
    OrbzapPath path;
    path.m_turns = {{point, 0, velocity}};
    std::optional<OrbzapCell> last_free;
    int step = 0;
    while (step < MAX_STEPS) {
        ++step;
        point.x += velocity.x;
        point.y += velocity.y;
        if (point.x < LEFT_WALL * ONE + 1 || point.x > RIGHT_WALL * ONE - 1) {
            // The point is put exactly on the wall before it is stored, so PositionAt continues
            // from the same place as this loop.
            point.x = point.x < LEFT_WALL * ONE + 1 ? LEFT_WALL * ONE : RIGHT_WALL * ONE;
            velocity.x = -velocity.x;
            path.m_turns.push_back({point, step, velocity});
        }
        const std::optional<OrbzapCell> cell = CellUnder(point);
        if (!cell)
            continue;
        // Tested before last_free changes, so a bubble entering a taken cell lands in the free one
        // before it. Row 0 is tested ahead of Sticks, which would otherwise look at row -1.
        if (grid.At(*cell) != OrbzapGrid::EMPTY)
            break;
        last_free = cell;
        if (cell->row == 0 || Sticks(grid, point, *cell, stick_radius))
            break;
    }
    if (!last_free)
        return std::nullopt;
    path.m_turns.push_back({point, step, velocity});
    path.m_landing = *last_free;
    return path;
}

int OrbzapPath::LastBounceStep() const {
    return Bounces() > 0 ? m_turns[m_turns.size() - 2].step : 0;
}

OrbzapPoint OrbzapPath::PositionAt(int step) const {
    step = std::clamp(step, 0, Steps());
    const OrbzapTurn* from = &m_turns.front();
    // Turns are in step order, so the last match is the one in force.
    for (const OrbzapTurn& turn : m_turns) {
        if (turn.step <= step)
            from = &turn;
    }
    const int steps = step - from->step;
    return {from->point.x + steps * from->velocity.x, from->point.y + steps * from->velocity.y};
}

} // namespace orvela
