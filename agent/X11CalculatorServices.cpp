// The calculator's windows belong to another program and may vanish at any
// moment; the agent's X error handler ignores the errors that follow, and each
// request here checks its own result instead.
#include "agent/X11CalculatorServices.h"

#include "agent/AgentResources.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

namespace orvela::agent {

// Deep trees come only from broken clients; the search stops there.
constexpr int MAXIMUM_DEPTH = 64;

// The atoms are looked up once. False makes the server create a missing one, so later comparisons
// and messages have a real atom even if no other program has used it.
X11CalculatorServices::X11CalculatorServices(Display* display, ProgramStarter& starter,
                                             std::string calculator_program)
    : m_display(display), m_starter(starter), m_calculator_program(std::move(calculator_program)),
      m_protocols_atom(XInternAtom(display, "WM_PROTOCOLS", False)),
      m_delete_atom(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      m_active_atom(XInternAtom(display, "_NET_ACTIVE_WINDOW", False)),
      m_supporting_check_atom(XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False)),
      m_net_name_atom(XInternAtom(display, "_NET_WM_NAME", False)),
      m_utf8_atom(XInternAtom(display, "UTF8_STRING", False)),
      m_pid_atom(XInternAtom(display, "_NET_WM_PID", False)) {}

// Prefers the UTF-8 _NET_WM_NAME and falls back to the older WM_NAME through XFetchName. A window
// that has neither, or has vanished, gives an empty title.
std::string X11CalculatorServices::WindowTitle(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of a title are read.
    if (XGetWindowProperty(m_display, window, m_net_name_atom, 0, 1024, False, m_utf8_atom, &type,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr && type == m_utf8_atom && format == 8) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    // A property of another type or format can still hand back a buffer, which must be freed
    // before the fallback.
    if (data != nullptr)
        XFree(data);
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// Searches depth first and tests a window before its children, so an outer window wins over an
// inner one with the same title. The children matter because a window manager may put the
// program's window inside a frame of its own. The root, at depth 0, is never a match.
Window X11CalculatorServices::Search(Window window, std::string_view title, int depth) {
    if (depth > 0 && WindowTitle(window) == title)
        return window;
    // Windows at depth 64 are still compared, but their children are not visited.
    if (depth >= MAXIMUM_DEPTH)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that vanished during the search counts as no match, and the caller goes on with its
    // siblings.
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // The top of the stacking order comes last; it wins over an older window of the same title.
    for (unsigned int i = count; i-- > 0 && found == 0;)
        found = Search(children[i], title, depth + 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

Window X11CalculatorServices::FindWindowByTitle(std::string_view title) {
    // An empty title would match the first window without a title.
    if (title.empty())
        return 0;
    return Search(DefaultRootWindow(m_display), title, 0);
}

WindowId X11CalculatorServices::FindCalculatorWindow() {
    return FindWindowByTitle(CALCULATOR_WINDOW_TITLE);
}

// The answer holds only for the moment of the call; the window can go before the next request.
bool X11CalculatorServices::Exists(Window window) {
    XWindowAttributes attributes;
    return window != 0 && XGetWindowAttributes(m_display, window, &attributes) != 0;
}

static XEvent MakeClientMessage(Window window, Atom type) {
    XEvent event;
    // Clears the data fields that callers leave unset.
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    return event;
}

// Asks the window to close through WM_DELETE_WINDOW and does not wait; the calculator decides what
// follows.
void X11CalculatorServices::PostCloseRequest(WindowId window) {
    if (!Exists(window))
        return;
    XEvent event = MakeClientMessage(window, m_protocols_atom);
    event.xclient.data.l[0] = static_cast<long>(m_delete_atom);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers the event to the client that created the window.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

bool X11CalculatorServices::HasWindowManager() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window check = 0;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_supporting_check_atom, 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        // Xlib returns format 32 data as an array of long, even where long has 64 bits, so the
        // value is read as unsigned long.
        if (type == XA_WINDOW && format == 32 && count == 1)
            check = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    // A window manager that died leaves the property behind, naming a gone window.
    return check != 0 && Exists(check);
}

void X11CalculatorServices::BringToFront(WindowId window) {
    const bool managed = HasWindowManager();
    if (!Exists(window))
        return;
    // Maps the window too, in case it is not on the screen.
    XMapRaised(m_display, window);
    if (managed) {
        XEvent event = MakeClientMessage(window, m_active_atom);
        event.xclient.data.l[0] =
            2; // source: a pager-like request, honoured without focus stealing checks
        event.xclient.data.l[1] = CurrentTime;
        // The request goes to the root window with the substructure masks, which is where a window
        // manager listens.
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        // X rejects the focus for a window that is not viewable.
        XSync(m_display, False); // mapped before it can take the focus
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    }
    XFlush(m_display);
}

// Returns 0 when the property is missing, has another type or does not hold exactly one value, so
// callers read 0 as unknown.
unsigned long X11CalculatorServices::SingleValue(Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(m_display, window, property, 0, 1, False, type, &actual, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr) {
        if (actual == type && format == 32 && count == 1)
            value = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
    }
    return value;
}

// With a window manager the active window comes from its root property, since the X focus may lie
// on a helper or inner window; without one the X focus itself is used.
bool X11CalculatorServices::HasFocus(WindowId window) {
    Window active = 0;
    if (HasWindowManager()) {
        active = SingleValue(DefaultRootWindow(m_display), m_active_atom, XA_WINDOW);
    } else {
        int revert = 0;
        XGetInputFocus(m_display, &active, &revert);
    }
    // The X focus can also be None or PointerRoot, and neither names a window.
    if (active == 0 || active == PointerRoot)
        return false;
    if (active == window)
        return true;
    // A side window of the calculator counts as the calculator.
    const unsigned long process = SingleValue(window, m_pid_atom, XA_CARDINAL);
    // Without the test for 0, two windows that carry no process id would count as the same
    // program.
    return process != 0 && SingleValue(active, m_pid_atom, XA_CARDINAL) == process;
}

// Does not look for a running calculator; TrayAgent::ShowCalculator does that before it calls
// this.
void X11CalculatorServices::StartCalculator() {
    m_starter.Start(m_calculator_program);
}

} // namespace orvela::agent
