#pragma once
// Keeps the drag-and-drop messages of other programs (XdndEnter, XdndPosition,
// XdndStatus, XdndLeave, XdndDrop, XdndFinished) away from SDL. The program
// takes no drops, and SDL answers these messages with requests about the
// window that a message names: a window that does not exist ends the program
// through Xlib's error handler, or leaves SDL reading a property it never got.
// The messages are dropped as Xlib reads them, before SDL's event pump sees
// them. Everything else passes unchanged.

typedef struct _XDisplay Display; // NOLINT: Xlib's own spelling

namespace orvela {

class X11DropFilter {
public:
    // Installs the filter on the connection (SDL's, shared by every window);
    // a second call for the same connection does nothing.
    static void Install(Display* display);
};

} // namespace orvela
