#pragma once
// Short-lived pictures that fly, fall and fade: sparkles of a cleared group,
// floating scores. Each tick moves them and reports the area they covered
// before and after, for the screen to redraw under and over them.

#include "games/shell/GameCanvas.h"
#include "games/shell/GameRandom.h"

#include <vector>

namespace orvela {

class PictureBank;

struct Particle {
    int picture = 0;
    double x = 0; // top-left, in canvas pixels
    double y = 0;
    double speed_x = 0; // pixels per second
    double speed_y = 0;
    double gravity = 0; // pixels per second per second, downwards
    int life_ms = 0;    // total life; fades out over its last half
    int age_ms = 0;
};

class Particles {
public:
    static constexpr int MAX_PARTICLES = 256;

    // Adds a particle unless MAX_PARTICLES are alive.
    void Add(const Particle& particle);
    // count particles of picture around the centre (cx, cy), spreading outwards.
    void Burst(GameRandom& random, int picture, int count, int cx, int cy, double speed,
               int life_ms);
    void Clear() { m_particles.clear(); }
    bool IsEmpty() const { return m_particles.empty(); }

    // Ages and moves every particle; returns the area covered before and after.
    Rect Advance(const PictureBank& bank, int elapsed_ms);
    // Draws every particle that lies in the canvas's clip area.
    void Draw(const PictureBank& bank, GameCanvas& canvas) const;
    // The area the particles cover now.
    Rect Covered(const PictureBank& bank) const;

private:
    std::vector<Particle> m_particles;
};

// The bounding rectangle of both (either may be empty).
Rect UnionOf(const Rect& first, const Rect& second);

} // namespace orvela
