#pragma once
// Key combinations grabbed on the X root window, so that they reach the agent
// whichever program has the focus. Each is grabbed with and without Caps Lock
// and Num Lock, which must not change what the keys do. A combination that
// another program holds already is refused with a reason.

#include "agent/HotkeyCombination.h"

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

namespace orvela::agent {

class X11GlobalHotkeys {
public:
    X11GlobalHotkeys(Display* display, std::function<void(Time)> pressed);
    ~X11GlobalHotkeys();
    X11GlobalHotkeys(const X11GlobalHotkeys&) = delete;
    X11GlobalHotkeys& operator=(const X11GlobalHotkeys&) = delete;

    enum class GrabResult { GRABBED, NO_SUCH_KEY, HELD_ELSEWHERE };
    GrabResult Grab(const HotkeyCombination& combination);

    // True for a press or release of a grabbed combination (a press calls back
    // with the event's time).
    bool HandleEvent(const XEvent& event);
    // Whether the key event is one of a grabbed combination.
    bool Matches(const XEvent& event) const;

private:
    struct Grabbed {
        KeyCode code;
        unsigned int modifiers;
    };

    Display* m_display;
    std::function<void(Time)> m_pressed;
    std::vector<Grabbed> m_grabbed;
};

} // namespace orvela::agent
