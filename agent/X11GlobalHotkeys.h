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
    X11GlobalHotkeys(Display* display, std::function<void()> pressed);
    ~X11GlobalHotkeys();
    X11GlobalHotkeys(const X11GlobalHotkeys&) = delete;
    X11GlobalHotkeys& operator=(const X11GlobalHotkeys&) = delete;

    enum class GrabResult { GRABBED, NO_SUCH_KEY, HELD_ELSEWHERE };
    GrabResult Grab(const HotkeyCombination& combination);

    // True for a press or release of a grabbed combination (a press calls back).
    bool HandleEvent(const XEvent& event);

private:
    struct Grabbed {
        KeyCode code;
        unsigned int modifiers;
    };

    Display* m_display;
    std::function<void()> m_pressed;
    std::vector<Grabbed> m_grabbed;
};

} // namespace orvela::agent
