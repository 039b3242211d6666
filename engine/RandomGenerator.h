#pragma once
// The program's one source of pseudo-random numbers, in the range 0..32767 that
// the formulas of the random functions, the skin choice and the games assume.
// Seeded once at start-up from a source that differs between runs; tests seed
// it explicitly. Not thread-safe: the program runs on one thread.

#include <cstdint>

namespace orvela {

class RandomGenerator {
public:
    static constexpr int MAXIMUM = 32767;

    // Next value, uniform in [0, MAXIMUM].
    static int Next();
    // Restarts the sequence; the same seed gives the same sequence.
    static void Seed(std::uint32_t seed);
    // Seeds from the system's random device mixed with the clock.
    static void SeedFromEnvironment();
};

} // namespace orvela
