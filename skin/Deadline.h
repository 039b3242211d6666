#pragma once
// Deadlines of things that change with time, in milliseconds from now: 0 means
// at the next tick, NO_DEADLINE that nothing changes until something else does.
// A window that knows its next deadline can sleep until then instead of ticking.

#include <algorithm>

namespace orvela {

constexpr int NO_DEADLINE = -1;

// The earlier of two deadlines.
constexpr int SoonerDeadline(int first, int second) {
    if (first < 0)
        return second;
    if (second < 0)
        return first;
    return std::min(first, second);
}

// The time left of `period_ms` after `elapsed_ms` of it, never below 0.
constexpr int RemainingTime(int period_ms, int elapsed_ms) {
    return std::max(0, period_ms - elapsed_ms);
}

} // namespace orvela
