/*
 * Keeps a capped list of short-lived pictures moving, ageing and fading. Burst fills the list
 * through Add, Advance steps it and returns one rectangle around the area covered before and after
 * the step, and Draw paints what is left. Positions stay fractional between ticks and are floored
 * to whole pixels both when measuring and when drawing, so the reported area matches the painted
 * one.
 */
#include "games/shell/Particles.h"

#include "storage/PictureBank.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvela {

Rect UnionOf(const Rect& first, const Rect& second) {
    // An empty rectangle is skipped, not merged, since its coordinates would stretch the result.
    if (first.IsEmpty())
        return second;
    if (second.IsEmpty())
        return first;
    return Rect{std::min(first.left, second.left), std::min(first.top, second.top),
                std::max(first.right, second.right), std::max(first.bottom, second.bottom)};
}

namespace {

Rect AreaOf(const PictureBank& bank, const Particle& particle) {
    const BankPicture* picture = bank.Picture(particle.picture);
    if (!picture)
        return {};
    const int x = static_cast<int>(std::floor(particle.x));
    const int y = static_cast<int>(std::floor(particle.y));
    return Rect::FromSize(x, y, picture->width, picture->height);
}

} // namespace

void Particles::Add(const Particle& particle) {
    if (m_particles.size() < MAX_PARTICLES)
        m_particles.push_back(particle);
}

void Particles::Burst(GameRandom& random, int picture, int count, int cx, int cy, double speed,
                      int life_ms) {
    for (int index = 0; index < count; ++index) {
        const double angle = 2 * std::numbers::pi * random.Below(360) / 360.0;
        // From 0.5 to 0.995 of speed: a speed of 100 gives 50 to 99.5 pixels per second.
        const double velocity = speed * (0.5 + random.Below(100) / 200.0);
        Particle particle;
        particle.picture = picture;
        particle.x = cx;
        particle.y = cy;
        particle.speed_x = std::cos(angle) * velocity;
        particle.speed_y = std::sin(angle) * velocity;
        particle.gravity = speed;
        // A life_ms of 600 gives 300 + 0..300, so the particles of one burst do not all vanish
        // together.
        particle.life_ms = life_ms / 2 + random.Below(life_ms / 2 + 1);
        Add(particle);
    }
}

Rect Particles::Covered(const PictureBank& bank) const {
    Rect covered;
    for (const Particle& particle : m_particles)
        covered = UnionOf(covered, AreaOf(bank, particle));
    return covered;
}

Rect Particles::Advance(const PictureBank& bank, int elapsed_ms) {
    // Measured before the move and the erasing, so that places just left and particles about to go
    // are still redrawn.
    Rect covered = Covered(bank);
    const double seconds = elapsed_ms / 1000.0;
    for (Particle& particle : m_particles) {
        particle.age_ms += elapsed_ms;
        particle.x += particle.speed_x * seconds;
        particle.y += particle.speed_y * seconds;
        particle.speed_y += particle.gravity * seconds;
    }
    // The position is a top-left corner, so a picture just beyond the left or top edge may still
    // show; hence the 64 pixel margin there.
    std::erase_if(m_particles, [](const Particle& particle) {
        return particle.age_ms >= particle.life_ms || particle.y > GameCanvas::SIZE ||
               particle.y < -64 || particle.x < -64 || particle.x > GameCanvas::SIZE;
    });
    return UnionOf(covered, Covered(bank));
}

void Particles::Draw(const PictureBank& bank, GameCanvas& canvas) const {
    for (const Particle& particle : m_particles) {
        const BankPicture* picture = bank.Picture(particle.picture);
        if (!picture)
            continue;
        // For a life of 600 ms, half is 300, and 150 ms before the end the opacity is half of
        // full. The minimum of 1 avoids a division by zero.
        const int half = std::max(1, particle.life_ms / 2);
        const int remaining = particle.life_ms - particle.age_ms;
        const int opacity = remaining >= half ? GameCanvas::FULL_OPACITY
                                              : GameCanvas::FULL_OPACITY * remaining / half;
        canvas.DrawPicture(*picture, static_cast<int>(std::floor(particle.x)),
                           static_cast<int>(std::floor(particle.y)), picture->mask.empty() ? -1 : 3,
                           opacity);
    }
}

} // namespace orvela
