/*
 * Moves a bubble along m_path in fixed steps and then pulls it to m_target. Tick passes through
 * three stages that never go back: following the path, homing, landed.
 */
#include "games/orbzap/OrbzapFlight.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace orvela {

OrbzapFlight::OrbzapFlight(OrbzapPath path)
    : m_path(std::move(path)),
      m_position(m_path.Start()), m_target{OrbzapGrid::CentreX(m_path.Landing()) * OrbzapPath::ONE,
                                           OrbzapGrid::CentreY(m_path.Landing()) *
                                               OrbzapPath::ONE} {}

int OrbzapFlight::BouncesLeft() const {
    int left = 0;
    const auto& turns = m_path.Turns();
    // The first turn is the launcher and the last the end of the path.
    for (std::size_t index = 1; index + 1 < turns.size(); ++index) {
        if (turns[index].step > m_step)
            ++left;
    }
    return left;
}

bool OrbzapFlight::Within(int pixels) const {
    const std::int64_t dx = std::int64_t{m_target.x} - m_position.x;
    const std::int64_t dy = std::int64_t{m_target.y} - m_position.y;
    const std::int64_t reach = std::int64_t{pixels} * OrbzapPath::ONE;
    // Comparing squares avoids a root, and 64 bits keep the products from overflowing an int.
    return dx * dx + dy * dy <= reach * reach;
}

void OrbzapFlight::Tick() {
    if (m_landed)
        return;
    if (m_homing) {
        // Division drops the fraction, so the last few units would never be covered; landing
        // therefore sets the position to the target.
        m_position.x += (m_target.x - m_position.x) / 3;
        m_position.y += (m_target.y - m_position.y) / 3;
        ++m_homing_ticks;
    } else {
        m_step = std::min(m_step + STEPS_PER_TICK, m_path.Steps());
        m_position = m_path.PositionAt(m_step);
    }
    // A path may pass near the cell before a bounce, so closeness counts only after the last one.
    const bool near = BouncesLeft() == 0 && Within(HOMING_DISTANCE);
    if (!near && m_step < m_path.Steps())
        return;
    if (Within(LANDING_DISTANCE) || m_homing_ticks >= MAX_HOMING_TICKS) {
        m_position = m_target;
        m_landed = true;
        return;
    }
    m_homing = true;
}

} // namespace orvela
