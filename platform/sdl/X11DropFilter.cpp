// X11DropFilter. Implements: a converter of ClientMessage events from the wire
// (XESetWireToEvent) that hands every event to Xlib's own converter and
// refuses the drag-and-drop ones, which Xlib then discards unqueued.
#include "platform/sdl/X11DropFilter.h"

// The standard headers come first: Xlibint.h defines min and max as macros.
#include <algorithm>
#include <array>

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace orvela {

namespace {

constexpr std::array<const char*, 6> DROP_MESSAGES = {"XdndEnter", "XdndPosition", "XdndStatus",
                                                      "XdndLeave", "XdndDrop",     "XdndFinished"};

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// Set once, before the filter runs; the filter runs under Xlib's display lock.
Display* s_display = nullptr;
WireToEvent s_previous = nullptr;
std::array<Atom, DROP_MESSAGES.size()> s_drop_atoms{};

Bool ConvertClientMessage(Display* display, XEvent* event, xEvent* wire) {
    if (!s_previous(display, event, wire))
        return False;
    if (display != s_display || event->type != ClientMessage)
        return True;
    const Atom type = event->xclient.message_type;
    return std::find(s_drop_atoms.begin(), s_drop_atoms.end(), type) == s_drop_atoms.end();
}

} // namespace

void X11DropFilter::Install(Display* display) {
    if (display == nullptr || s_display != nullptr)
        return;
    for (std::size_t index = 0; index < DROP_MESSAGES.size(); ++index)
        s_drop_atoms[index] = XInternAtom(display, DROP_MESSAGES[index], False);
    s_display = display;
    s_previous = XESetWireToEvent(display, ClientMessage, &ConvertClientMessage);
}

} // namespace orvela
