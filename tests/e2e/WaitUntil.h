#pragma once
// Waiting in end-to-end tests for what another process does in its own time.

#include <chrono>
#include <functional>
#include <thread>

namespace orvela::testing {

// Checks `condition` every `step` until it holds or `timeout` passes; whether it held.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10),
                      std::chrono::milliseconds step = std::chrono::milliseconds(50)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

} // namespace orvela::testing
