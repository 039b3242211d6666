#include "agent/X11KeyboardHolder.h"

#include <X11/extensions/XTest.h>

namespace orvela::agent {

namespace {

// More than anyone types in two seconds; the rest is dropped.
constexpr std::size_t MOST_KEYS = 512;

} // namespace

X11KeyboardHolder::X11KeyboardHolder(Display* display, CalculatorServices& calculator,
                                     std::function<bool(const XEvent&)> skip)
    : m_display(display), m_calculator(calculator), m_skip(std::move(skip)) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    m_xtest = XTestQueryExtension(display, &event_base, &error_base, &major, &minor) != 0;
}

void X11KeyboardHolder::Hold(Time event_time, Milliseconds now) {
    if (!m_xtest || IsHolding())
        return;
    if (XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync,
                      event_time) != GrabSuccess)
        return;
    m_keys.clear();
    m_until = now + LONGEST_HOLD;
}

bool X11KeyboardHolder::HandleEvent(const XEvent& event) {
    if (!IsHolding() || (event.type != KeyPress && event.type != KeyRelease))
        return false;
    if (m_skip(event))
        return false;
    if (m_keys.size() < MOST_KEYS)
        m_keys.push_back({event.xkey.keycode, event.type == KeyPress});
    return true;
}

void X11KeyboardHolder::Tick(Milliseconds now) {
    if (!IsHolding())
        return;
    const WindowId window = m_calculator.FindCalculatorWindow();
    if ((window != 0 && m_calculator.HasFocus(window)) || now >= *m_until)
        Release();
}

std::optional<X11KeyboardHolder::Milliseconds> X11KeyboardHolder::NextTick(Milliseconds now) const {
    if (!IsHolding())
        return std::nullopt;
    return now + POLL_INTERVAL;
}

void X11KeyboardHolder::Release() {
    m_until.reset();
    XUngrabKeyboard(m_display, CurrentTime);
    // Keys the user let go of before the hold began (the hotkey's own) would
    // come back as releases only: those are harmless, and presses keep their order.
    for (const Key& key : m_keys)
        XTestFakeKeyEvent(m_display, key.code, key.press ? True : False, CurrentTime);
    m_keys.clear();
    XFlush(m_display);
}

} // namespace orvela::agent
