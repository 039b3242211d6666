#pragma once
// The flight of a shot bubble, tick by tick, along a path computed beforehand: ten
// path steps per tick through every bounce, then, close to the landing cell, a third
// of the remaining distance per tick until it rests on the cell's centre. Since it
// follows the path's own points the bubble always comes to rest where the rules
// placed it. No drawing: the screen asks for the position after each tick.

#include "games/orbzap/OrbzapPath.h"

namespace orvela {

class OrbzapFlight {
public:
    static constexpr int STEPS_PER_TICK = 10;
    static constexpr int HOMING_DISTANCE = 31; // whole pixels from the landing centre
    static constexpr int LANDING_DISTANCE = 2;
    // A homing bubble lands within a dozen ticks; this only bounds the loop.
    static constexpr int MAX_HOMING_TICKS = 32;

    explicit OrbzapFlight(OrbzapPath path);

    // One tick of the host: nothing once landed.
    void Tick();

    OrbzapPoint Position() const { return m_position; }
    // The landing cell's centre, where the flight ends.
    OrbzapPoint Target() const { return m_target; }
    bool Landed() const { return m_landed; }
    // Bounces of the path the bubble has not reached yet.
    int BouncesLeft() const;
    const OrbzapPath& Path() const { return m_path; }

private:
    bool Within(int pixels) const;

    OrbzapPath m_path;
    OrbzapPoint m_position;
    OrbzapPoint m_target;
    int m_step = 0;
    int m_homing_ticks = 0;
    bool m_homing = false;
    bool m_landed = false;
};

} // namespace orvela
