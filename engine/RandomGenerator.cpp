#include "engine/RandomGenerator.h"

#include <chrono>
#include <random>

namespace orvela {

namespace {

std::minstd_rand& Engine() {
    static std::minstd_rand s_engine{1};
    return s_engine;
}

std::uniform_int_distribution<int>& Distribution() {
    static std::uniform_int_distribution<int> s_distribution{0, RandomGenerator::MAXIMUM};
    return s_distribution;
}

} // namespace

int RandomGenerator::Next() {
    return Distribution()(Engine());
}

void RandomGenerator::Seed(std::uint32_t seed) {
    Engine().seed(seed == 0 ? 1 : seed);
    Distribution().reset();
}

void RandomGenerator::SeedFromEnvironment() {
    std::uint64_t mixed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Address-space layout differs between runs as well.
    int local = 0;
    mixed ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&local)) << 16;
    try {
        std::random_device device;
        mixed ^= device();
    } catch (...) {
        // No random device: the clock and the stack address still differ between runs.
    }
    mixed ^= mixed >> 29;
    mixed *= 0xbf58476d1ce4e5b9ULL;
    mixed ^= mixed >> 32;
    Seed(static_cast<std::uint32_t>(mixed));
}

} // namespace orvela
