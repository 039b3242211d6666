// The flight of a shot bubble: ten path steps a tick through its bounces, then
// homing onto the landing cell's centre, always ending where the path landed.

#include "games/orbzap/OrbzapFlight.h"
#include "tests/games/orbzap/OrbzapFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace orvela {
namespace {

using testing::GridFrom;

constexpr int ONE = OrbzapPath::ONE;

OrbzapPoint CentreOf(OrbzapCell cell) {
    return {OrbzapGrid::CentreX(cell) * ONE, OrbzapGrid::CentreY(cell) * ONE};
}

// Ticks until the bubble lands, checking that it keeps to the path's own points
// while bounces are left; returns the ticks it took. ticked: ticks made before.
int FlyOut(OrbzapFlight& flight, int ticked = 0) {
    int ticks = 0;
    bool homing = false;
    while (!flight.Landed() && ticks < 1000) {
        flight.Tick();
        ++ticks;
        const OrbzapPoint on_path =
            flight.Path().PositionAt((ticked + ticks) * OrbzapFlight::STEPS_PER_TICK);
        homing = homing || flight.Position() != on_path;
        if (!homing && flight.BouncesLeft() > 0) {
            EXPECT_EQ(flight.Position(), on_path) << "tick " << ticks;
        }
    }
    return ticks;
}

TEST(OrbzapFlightTest, AStraightShotFollowsThePathThenHomesOntoTheCell) {
    const auto path = OrbzapPath::Compute(OrbzapGrid(), 160, 100, OrbzapPath::SLIPPY_RADIUS);
    ASSERT_TRUE(path.has_value());
    OrbzapFlight flight(*path);
    EXPECT_EQ(flight.Position(), (OrbzapPoint{160 * ONE, 308 * ONE}));
    EXPECT_EQ(flight.Target(), CentreOf({0, 7}));
    // Until y 38 (tick 27) the bubble is more than 31 px from (165, 11).
    for (int tick = 1; tick <= 26; ++tick) {
        flight.Tick();
        ASSERT_EQ(flight.Position(), (OrbzapPoint{160 * ONE, (308 - 10 * tick) * ONE}));
    }
    flight.Tick();
    EXPECT_EQ(flight.Position(), (OrbzapPoint{160 * ONE, 38 * ONE}));
    flight.Tick(); // a third of the way from (160, 38) to (165, 11)
    EXPECT_EQ(flight.Position(), (OrbzapPoint{160 * ONE + 5 * ONE / 3, 38 * ONE - 9 * ONE}));
    const int more = FlyOut(flight, 28);
    EXPECT_TRUE(flight.Landed());
    EXPECT_EQ(flight.Position(), flight.Target());
    EXPECT_LE(more, 8);
    flight.Tick();
    EXPECT_EQ(flight.Position(), flight.Target());
}

TEST(OrbzapFlightTest, NoHomingBeforeTheLastBounce) {
    const auto path = OrbzapPath::Compute(OrbzapGrid(), 319, 307, OrbzapPath::SLIPPY_RADIUS);
    ASSERT_TRUE(path.has_value());
    OrbzapFlight flight(*path);
    EXPECT_EQ(flight.BouncesLeft(), 4);
    for (int tick = 0; tick < 15; ++tick)
        flight.Tick();
    EXPECT_EQ(flight.Position(), (OrbzapPoint{310 * ONE, 69248})); // the first wall
    EXPECT_EQ(flight.BouncesLeft(), 3);
    FlyOut(flight, 15);
    EXPECT_EQ(flight.Position(), CentreOf({0, 2}));
}

// However the path ran, the bubble comes to rest on the landing cell's centre.
TEST(OrbzapFlightTest, RandomShotsComeToRestOnTheirLandingCells) {
    std::mt19937 engine(7);
    std::uniform_int_distribution<int> value(1, 7);
    std::uniform_int_distribution<int> tap_x(-100, 420);
    std::uniform_int_distribution<int> tap_y(-300, 307);
    std::bernoulli_distribution filled(0.45);
    for (int round = 0; round < 300; ++round) {
        OrbzapGrid grid;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < OrbzapGrid::COLUMNS; ++column) {
                if (filled(engine))
                    grid.Set({row, column}, value(engine));
            }
        }
        const auto path =
            OrbzapPath::Compute(grid, tap_x(engine), tap_y(engine), OrbzapPath::STICKY_RADIUS);
        ASSERT_TRUE(path.has_value());
        OrbzapFlight flight(*path);
        const int ticks = FlyOut(flight);
        SCOPED_TRACE(round);
        EXPECT_TRUE(flight.Landed());
        EXPECT_EQ(flight.Position(), CentreOf(path->Landing()));
        EXPECT_LE(ticks, path->Steps() / OrbzapFlight::STEPS_PER_TICK + 1 +
                             OrbzapFlight::MAX_HOMING_TICKS);
    }
}

} // namespace
} // namespace orvela
