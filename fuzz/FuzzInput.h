#pragma once
// What the games' board fuzzers share: the input cut into the fixed-size files a
// game reads (zeros after a short input) followed by the moves to play, and a
// repeatable chance source, so that a finding replays alone.

#include "games/shell/GameRandom.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvela::fuzz {

class InputReader {
public:
    explicit InputReader(std::span<const std::uint8_t> input) : m_input(input) {}

    // The next SIZE bytes, zeros where the input has ended.
    template <std::size_t SIZE> std::array<std::uint8_t, SIZE> Take() {
        std::array<std::uint8_t, SIZE> bytes{};
        const std::size_t count = std::min(SIZE, m_input.size());
        std::copy_n(m_input.begin(), count, bytes.begin());
        m_input = m_input.subspan(count);
        return bytes;
    }
    bool AtEnd() const { return m_input.empty(); }
    // The next byte; 0 at the end.
    std::uint8_t Byte() { return Take<1>()[0]; }

private:
    std::span<const std::uint8_t> m_input;
};

// A linear congruential sequence from a fixed seed.
class SteppingRandom : public GameRandom {
public:
    int Below(int bound) override {
        m_state = m_state * 1103515245u + 12345u;
        return bound <= 1 ? 0 : static_cast<int>((m_state >> 16) % static_cast<unsigned>(bound));
    }

private:
    unsigned m_state = 1;
};

} // namespace orvela::fuzz
