#pragma once
// The blink of a text field's caret: on and off every INTERVAL_MS while the
// field is in use, then shown for good TIMEOUT_MS after its last use, as desktop
// toolkits do, so that a still window can sleep.

#include "skin/Deadline.h"

#include <algorithm>

namespace orvela {

class CaretBlink {
public:
    static constexpr int INTERVAL_MS = 530;
    static constexpr int TIMEOUT_MS = 10000;

    // The field was used in a way that shows the caret at once.
    void Restart() {
        m_on = true;
        m_phase_ms = 0;
        m_idle_ms = 0;
    }
    // The field was used; the blink goes on in its rhythm.
    void KeepAwake() { m_idle_ms = 0; }
    // Time went by; true when the caret appeared or disappeared.
    bool Advance(int elapsed_ms) {
        m_idle_ms = std::min(m_idle_ms + elapsed_ms, TIMEOUT_MS);
        if (m_idle_ms >= TIMEOUT_MS) {
            const bool appeared = !m_on;
            m_on = true;
            return appeared;
        }
        m_phase_ms += elapsed_ms;
        if (m_phase_ms < INTERVAL_MS)
            return false;
        m_phase_ms = 0;
        m_on = !m_on;
        return true;
    }
    bool IsOn() const { return m_on; }
    // Time until Advance will change something; NO_DEADLINE once the caret stays.
    int MillisecondsToNextChange() const {
        if (m_idle_ms >= TIMEOUT_MS)
            return NO_DEADLINE;
        return std::min(RemainingTime(INTERVAL_MS, m_phase_ms),
                        RemainingTime(TIMEOUT_MS, m_idle_ms));
    }

private:
    int m_phase_ms = 0;
    int m_idle_ms = 0;
    bool m_on = true;
};

} // namespace orvela
