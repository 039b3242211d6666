// A stand-in for the calculator in the agent's desktop tests: records its start
// (its process id on a line of "calculator-starts.log" in the working folder),
// opens a window titled "Orvela Calculator" and ends on WM_DELETE_WINDOW.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main() {
    if (FILE* log = std::fopen("calculator-starts.log", "a")) {
        std::fprintf(log, "%d\n", static_cast<int>(getpid()));
        std::fclose(log);
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    const char title[] = "Orvela Calculator";
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 200, 120, 0,
                            BlackPixel(display, 0), WhitePixel(display, 0));
    XStoreName(display, window, title);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
    Atom delete_atom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &delete_atom, 1);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage &&
            static_cast<Atom>(event.xclient.data.l[0]) == delete_atom)
            break;
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
