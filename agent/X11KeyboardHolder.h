#pragma once
// Keeps what the user types right after the hotkey while the calculator is
// still coming up: the agent takes the whole keyboard, records every key,
// and once the calculator's window has the focus (or after a short time at
// most) lets go and plays the keys again, in order, through the XTEST
// extension, so that they reach the calculator as if typed there. The hotkey
// freezes the keyboard until the hold has begun, so nothing slips past.

#include "agent/CalculatorServices.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace orvela::agent {

class X11KeyboardHolder {
public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds LONGEST_HOLD{2000};
    static constexpr Milliseconds POLL_INTERVAL{20};

    // skip tells the holder which key events are not to be kept (the hotkey itself).
    X11KeyboardHolder(Display* display, CalculatorServices& calculator,
                      std::function<bool(const XEvent&)> skip);

    // Takes the keyboard from now on; nothing when the keyboard cannot be taken
    // (another program holds it) or XTEST is missing.
    void Hold(Time event_time, Milliseconds now);
    bool IsHolding() const { return m_until.has_value(); }
    // True for a key event while holding (it is kept).
    bool HandleEvent(const XEvent& event);
    // Lets go and plays the keys back once the calculator has the focus or the time is up.
    void Tick(Milliseconds now);
    std::optional<Milliseconds> NextTick(Milliseconds now) const;

private:
    struct Key {
        unsigned int code;
        bool press;
    };
    void Release();

    Display* m_display;
    CalculatorServices& m_calculator;
    std::function<bool(const XEvent&)> m_skip;
    std::optional<Milliseconds> m_until;
    std::vector<Key> m_keys;
    bool m_xtest = false;
};

} // namespace orvela::agent
