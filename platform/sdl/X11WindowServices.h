#pragma once
// The inter-program services of an X11 desktop, on the display connection that
// SDL opened: finding a top-level window by exact title anywhere in the window
// tree, posting it a command code or a close request as client messages, and
// bringing it to the front through the window manager (or directly when none
// runs). Holds no window of its own.

#include "platform/NativeWindow.h"

#include <string>
#include <string_view>

#include <optional>
#include <signal.h>

typedef struct _XDisplay Display; // NOLINT: Xlib's own spelling
struct SDL_SysWMmsg;
struct SDL_Window;

namespace orvela {

class X11WindowServices {
public:
    explicit X11WindowServices(Display* display);

    // A window whose title (_NET_WM_NAME, else WM_NAME) is exactly `utf8_title`,
    // searched depth first from the root over every window, mapped or not; 0 if none.
    WindowHandle FindWindowByTitle(std::string_view utf8_title);
    // Sends the window a client message of type COMMAND_ATOM with the code.
    bool PostCommand(WindowHandle window, int command_code);
    // Sends the window WM_PROTOCOLS / WM_DELETE_WINDOW, as a window manager's close does.
    bool PostCloseRequest(WindowHandle window);
    // Maps and raises the window and asks the window manager to activate it;
    // without a window manager raises it and gives it the input focus. The
    // timestamp (an X server time, 0 for "now") goes with the request.
    bool BringToFront(WindowHandle window, unsigned long timestamp = 0);
    // The X server's time now, read from a property change on one of our own
    // windows (which must report property changes, as SDL's do); 0 when it
    // cannot be read.
    unsigned long ServerTime(WindowHandle own_window);
    // Whether an EWMH window manager runs now.
    bool HasWindowManager();
    // The pointer's screen position as the X server knows it now (one round
    // trip); empty when the server cannot tell.
    std::optional<Point> PointerPosition();

    // The X connection and window behind an SDL window (null and 0 off X11).
    static Display* DisplayOf(SDL_Window* window);
    static WindowHandle HandleOf(SDL_Window* window);
    // Sets or clears the override-redirect attribute of an SDL window: while
    // set, the window manager does not take part in mapping or configuring it.
    static void SetOverrideRedirect(SDL_Window* window, bool on);
    // Declares an SDL window, before it is mapped, a dialog to the window manager
    // (_NET_WM_WINDOW_TYPE_DIALOG), which frames it as one.
    static void MarkAsDialog(SDL_Window* window);
    // Asks the window manager, before the window is mapped, not to give it the
    // focus when it appears (_NET_WM_USER_TIME 0); a click still activates it.
    static void AskNoFocusOnMap(SDL_Window* window);
    // Waits until the X server has something for us, the timeout (ms, -1 for
    // none) ends or a signal arrives; returns at once when events are already
    // queued. The signal mask during the wait is `wait_mask` when given.
    // False only when the timeout ended the wait with nothing received.
    bool WaitForInput(int timeout_ms, const sigset_t* wait_mask = nullptr);
    struct Command {
        WindowHandle window = 0;
        int code = 0;
    };
    // The command code that a client message carries, if it is one of ours.
    std::optional<Command> CommandIn(const SDL_SysWMmsg& message) const;
    // The pointer's screen position that a crossing event (the pointer entering
    // or leaving a window) carries.
    static std::optional<Point> CrossingRootIn(const SDL_SysWMmsg& message);

    // Message type of posted command codes.
    static constexpr const char* COMMAND_ATOM = "_ORVELA_COMMAND";

private:
    std::string WindowTitle(unsigned long window);
    WindowHandle Search(unsigned long window, std::string_view utf8_title, int depth);
    bool Exists(unsigned long window);

    Display* m_display;
    unsigned long m_command_atom;
    unsigned long m_protocols_atom;
    unsigned long m_delete_atom;
    unsigned long m_active_atom;
    unsigned long m_supporting_check_atom;
    unsigned long m_net_name_atom;
    unsigned long m_utf8_atom;
    unsigned long m_timestamp_atom;
};

} // namespace orvela
