// X11WindowServices. Implements: find by title over the whole tree, command
// codes and close requests as client messages, bring to front with
// _NET_ACTIVE_WINDOW or, without a window manager, raise and focus; the
// server's time; the dialog window type; the pointer's position.
// Windows of other programs may vanish at any moment, so every request that
// names one runs under an error trap instead of Xlib's default (exit) handler.
#include "platform/sdl/X11WindowServices.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <poll.h>

namespace orvela {

namespace {

// Catches the errors of the requests made while it lives.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : m_display(display) {
        XSync(m_display, False);
        s_failed = false;
        m_previous = XSetErrorHandler(&ErrorTrap::Handle);
    }
    ~ErrorTrap() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    bool Failed() {
        XSync(m_display, False);
        return s_failed;
    }

private:
    static int Handle(Display*, XErrorEvent*) {
        s_failed = true;
        return 0;
    }
    static inline bool s_failed = false;
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*);
};

// Deep trees come only from broken clients; the search stops there.
constexpr int MAXIMUM_DEPTH = 64;

} // namespace

X11WindowServices::X11WindowServices(Display* display)
    : m_display(display), m_command_atom(XInternAtom(display, COMMAND_ATOM, False)),
      m_protocols_atom(XInternAtom(display, "WM_PROTOCOLS", False)),
      m_delete_atom(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      m_active_atom(XInternAtom(display, "_NET_ACTIVE_WINDOW", False)),
      m_supporting_check_atom(XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False)),
      m_net_name_atom(XInternAtom(display, "_NET_WM_NAME", False)),
      m_utf8_atom(XInternAtom(display, "UTF8_STRING", False)),
      m_timestamp_atom(XInternAtom(display, "_ORVELA_TIMESTAMP", False)) {}

std::string X11WindowServices::WindowTitle(unsigned long window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(m_display, window, m_net_name_atom, 0, 1024, False, m_utf8_atom, &type,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr && type == m_utf8_atom && format == 8) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    if (data != nullptr)
        XFree(data);
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

WindowHandle X11WindowServices::Search(unsigned long window, std::string_view utf8_title,
                                       int depth) {
    if (depth > 0 && WindowTitle(window) == utf8_title)
        return window;
    if (depth >= MAXIMUM_DEPTH)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
        return 0;
    WindowHandle found = 0;
    // The top of the stacking order comes last; it wins over an older window of the same title.
    for (unsigned int i = count; i-- > 0 && found == 0;)
        found = Search(children[i], utf8_title, depth + 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

WindowHandle X11WindowServices::FindWindowByTitle(std::string_view utf8_title) {
    if (utf8_title.empty())
        return 0;
    ErrorTrap trap(m_display);
    return Search(DefaultRootWindow(m_display), utf8_title, 0);
}

bool X11WindowServices::Exists(unsigned long window) {
    XWindowAttributes attributes;
    return window != 0 && XGetWindowAttributes(m_display, window, &attributes) != 0;
}

static XEvent MakeClientMessage(Window window, Atom type) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    return event;
}

bool X11WindowServices::PostCommand(WindowHandle window, int command_code) {
    ErrorTrap trap(m_display);
    if (!Exists(window))
        return false;
    XEvent event = MakeClientMessage(window, m_command_atom);
    event.xclient.data.l[0] = command_code;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    return !trap.Failed();
}

bool X11WindowServices::PostCloseRequest(WindowHandle window) {
    ErrorTrap trap(m_display);
    if (!Exists(window))
        return false;
    XEvent event = MakeClientMessage(window, m_protocols_atom);
    event.xclient.data.l[0] = static_cast<long>(m_delete_atom);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    return !trap.Failed();
}

bool X11WindowServices::HasWindowManager() {
    ErrorTrap trap(m_display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window check = 0;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_supporting_check_atom, 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            check = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    // A window manager that died leaves the property behind, naming a gone window.
    return check != 0 && Exists(check) && !trap.Failed();
}

bool X11WindowServices::BringToFront(WindowHandle window, unsigned long timestamp) {
    const bool managed = HasWindowManager();
    ErrorTrap trap(m_display);
    if (!Exists(window))
        return false;
    XMapRaised(m_display, window);
    if (managed) {
        XEvent event = MakeClientMessage(window, m_active_atom);
        event.xclient.data.l[0] =
            2; // source: a pager-like request, honoured without focus stealing checks
        event.xclient.data.l[1] = static_cast<long>(timestamp);
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XSync(m_display, False); // mapped before it can take the focus
        XSetInputFocus(m_display, window, RevertToParent, timestamp);
    }
    return !trap.Failed();
}

namespace {

struct PropertyChange {
    Window window;
    Atom property;
};

Bool IsPropertyChange(Display*, XEvent* event, XPointer argument) {
    const auto* wanted = reinterpret_cast<const PropertyChange*>(argument);
    return event->type == PropertyNotify && event->xproperty.window == wanted->window &&
           event->xproperty.atom == wanted->property;
}

} // namespace

// An empty append changes nothing but still makes the server report the
// change, stamped with its time; the report is taken out of the queue before
// SDL would see it.
unsigned long X11WindowServices::ServerTime(WindowHandle own_window) {
    XWindowAttributes attributes;
    if (own_window == 0 || !XGetWindowAttributes(m_display, own_window, &attributes) ||
        (attributes.your_event_mask & PropertyChangeMask) == 0)
        return CurrentTime;
    static const unsigned char nothing = 0;
    XChangeProperty(m_display, own_window, m_timestamp_atom, XA_INTEGER, 8, PropModeAppend,
                    &nothing, 0);
    XSync(m_display, False);
    PropertyChange wanted{own_window, m_timestamp_atom};
    XEvent event;
    if (!XCheckIfEvent(m_display, &event, &IsPropertyChange, reinterpret_cast<XPointer>(&wanted)))
        return CurrentTime;
    return event.xproperty.time;
}

Display* X11WindowServices::DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

WindowHandle X11WindowServices::HandleOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

void X11WindowServices::SetOverrideRedirect(SDL_Window* window, bool on) {
    Display* display = DisplayOf(window);
    if (display == nullptr)
        return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = on ? True : False;
    XChangeWindowAttributes(display, HandleOf(window), CWOverrideRedirect, &attributes);
}

void X11WindowServices::MarkAsDialog(SDL_Window* window) {
    Display* display = DisplayOf(window);
    if (display == nullptr)
        return;
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, HandleOf(window), XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
}

void X11WindowServices::AskNoFocusOnMap(SDL_Window* window) {
    Display* display = DisplayOf(window);
    if (display == nullptr)
        return;
    unsigned long no_user_time = 0;
    XChangeProperty(display, HandleOf(window), XInternAtom(display, "_NET_WM_USER_TIME", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&no_user_time), 1);
}

bool X11WindowServices::WaitForInput(int timeout_ms, const sigset_t* wait_mask) {
    // Send what we asked for; only when no event is queued may we sleep on the
    // connection. Anything the server sent since wakes the poll at once, so
    // there is no need to read the connection before sleeping.
    XFlush(m_display);
    if (XEventsQueued(m_display, QueuedAlready) > 0)
        return true;
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    timespec timeout{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
    return ppoll(&connection, 1, timeout_ms < 0 ? nullptr : &timeout, wait_mask) != 0;
}

std::optional<Point> X11WindowServices::PointerPosition() {
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &root_x, &root_y,
                       &window_x, &window_y, &buttons))
        return std::nullopt;
    return Point{root_x, root_y};
}

std::optional<X11WindowServices::Command>
X11WindowServices::CommandIn(const SDL_SysWMmsg& message) const {
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    if (event.type != ClientMessage || event.xclient.message_type != m_command_atom ||
        event.xclient.format != 32)
        return std::nullopt;
    return Command{event.xclient.window, static_cast<int>(event.xclient.data.l[0])};
}

std::optional<Point> X11WindowServices::CrossingRootIn(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    if (event.type != EnterNotify && event.type != LeaveNotify)
        return std::nullopt;
    return Point{event.xcrossing.x_root, event.xcrossing.y_root};
}

} // namespace orvela
