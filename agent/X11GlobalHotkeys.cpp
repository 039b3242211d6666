#include "agent/X11GlobalHotkeys.h"

#include <X11/keysym.h>

namespace orvela::agent {

namespace {

// Num Lock is Mod2 on the usual keymaps.
constexpr unsigned int LOCKS = LockMask | Mod2Mask;
constexpr unsigned int LOCK_VARIANTS[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool s_grab_refused = false;

int NoteRefusedGrab(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess)
        s_grab_refused = true;
    return 0;
}

unsigned int MaskOf(int modifiers) {
    unsigned int mask = 0;
    if (modifiers & HotkeyCombination::CONTROL)
        mask |= ControlMask;
    if (modifiers & HotkeyCombination::ALT)
        mask |= Mod1Mask;
    if (modifiers & HotkeyCombination::SHIFT)
        mask |= ShiftMask;
    if (modifiers & HotkeyCombination::SUPER)
        mask |= Mod4Mask;
    return mask;
}

} // namespace

X11GlobalHotkeys::X11GlobalHotkeys(Display* display, std::function<void(Time)> pressed)
    : m_display(display), m_pressed(std::move(pressed)) {}

X11GlobalHotkeys::~X11GlobalHotkeys() {
    const Window root = DefaultRootWindow(m_display);
    for (const Grabbed& grabbed : m_grabbed)
        for (unsigned int locks : LOCK_VARIANTS)
            XUngrabKey(m_display, grabbed.code, grabbed.modifiers | locks, root);
    XFlush(m_display);
}

X11GlobalHotkeys::GrabResult X11GlobalHotkeys::Grab(const HotkeyCombination& combination) {
    const KeySym symbol = XStringToKeysym(combination.key.c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
    if (code == 0)
        return GrabResult::NO_SUCH_KEY;
    const unsigned int modifiers = MaskOf(combination.modifiers);
    const Window root = DefaultRootWindow(m_display);
    // A grab another client holds fails with BadAccess, reported asynchronously:
    // the sync collects it while the handler listens.
    XSync(m_display, False);
    s_grab_refused = false;
    XErrorHandler previous = XSetErrorHandler(NoteRefusedGrab);
    for (unsigned int locks : LOCK_VARIANTS)
        // The keyboard freezes at the press until the agent has decided what
        // to do, so that no key typed right after it slips past (see HandleEvent).
        XGrabKey(m_display, code, modifiers | locks, root, False, GrabModeAsync, GrabModeSync);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (s_grab_refused) {
        for (unsigned int locks : LOCK_VARIANTS)
            XUngrabKey(m_display, code, modifiers | locks, root);
        XFlush(m_display);
        return GrabResult::HELD_ELSEWHERE;
    }
    m_grabbed.push_back({code, modifiers});
    return GrabResult::GRABBED;
}

bool X11GlobalHotkeys::Matches(const XEvent& event) const {
    if (event.type != KeyPress && event.type != KeyRelease)
        return false;
    for (const Grabbed& grabbed : m_grabbed)
        if (event.xkey.keycode == grabbed.code && (event.xkey.state & ~LOCKS) == grabbed.modifiers)
            return true;
    return false;
}

bool X11GlobalHotkeys::HandleEvent(const XEvent& event) {
    if (event.xkey.window != DefaultRootWindow(m_display) || !Matches(event))
        return false;
    if (event.type == KeyPress) {
        m_pressed(event.xkey.time);
        // The keys queued meanwhile go on: to a grab the callback took, or as usual.
        XAllowEvents(m_display, AsyncKeyboard, CurrentTime);
        XFlush(m_display);
    }
    return true;
}

} // namespace orvela::agent
