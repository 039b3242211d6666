/*
 * Runs a private X desktop for a test: a virtual server, a window manager and the programs under
 * test, with their files kept in a temporary folder. Start changes this process's environment
 * first, because later children inherit it, then brings up the server before the window manager,
 * which needs its display. Windows are found and messaged through the session's own Xlib
 * connection, while pointer and key input goes through xdotool processes. Spawn lists the children
 * it starts, and the functions that reap a child take it off that list again.
 */
#include "tests/agent/DesktopSession.h"

#include "tests/e2e/WaitUntil.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to the spawn calls, so children see the variables set by Start and StartServer.
extern char** environ;

namespace orvela::agent::testing {

namespace {

constexpr Milliseconds STEP{10};
constexpr Milliseconds START_TIMEOUT{15'000};

// Xlib's default handler ends the process on a protocol error. Windows may vanish between being
// listed and being queried, so errors are dropped here and callers go by the return values of
// their calls.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout) {
    return orvela::testing::WaitUntil(condition, timeout, STEP);
}

// Samples the condition every 50 ms and once more at the end, so it is tested at least once even
// for a period of zero. The first false sample ends the wait.
bool HoldsFor(const std::function<bool()>& condition, Milliseconds period) {
    const auto end = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < end) {
        if (!condition())
            return false;
        std::this_thread::sleep_for(STEP * 5);
    }
    return condition();
}

std::unique_ptr<DesktopSession> DesktopSession::Start(std::string& error) {
    // Owned from the start, so an early return below runs the destructor, which cleans up whatever
    // has been started by then.
    std::unique_ptr<DesktopSession> session(new DesktopSession);
    char pattern[] = "/tmp/orvela-agent-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        error = "cannot make a temporary folder";
        return nullptr;
    }
    session->m_folder = pattern;
    // Every program of the session keeps its locks and files in the folder,
    // away from the user's own session and from other tests.
    setenv("HOME", pattern, 1);
    setenv("XDG_RUNTIME_DIR", pattern, 1);
    // With these unset, programs following the XDG rules fall back to folders under HOME, which
    // now lies in the session's folder.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CACHE_HOME");
    // The user's session bus may have a tray watcher that would take the icon
    // from the XEmbed tray; a test that wants a bus starts its own.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!session->StartServer(error) || !session->StartWindowManager(error))
        return nullptr;
    return session;
}

bool DesktopSession::StartServer(std::string& error) {
    // The server writes its display number to ends[1], and this process reads it from ends[0].
    int ends[2];
    if (pipe(ends) != 0) {
        error = "cannot make a pipe";
        return false;
    }
    // -displayfd lets the server pick a free display and tell us its number when ready.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps just the write end, whose descriptor number is passed to it on the command
    // line.
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(ends[1]),
                                  "-screen",   "0",          "1024x768x24",
                                  "-nolisten", "tcp"};
    // The spawn call wants a null-terminated array of mutable pointers; they point into argv,
    // which must stay unchanged until the call returns.
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int result = posix_spawnp(&m_server, "Xvfb", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This copy of the write end has to be closed, or a server that dies early would not produce
    // an end of file on the read end and the loop below would run to its deadline.
    close(ends[1]);
    if (result != 0) {
        close(ends[0]);
        // The pid is unspecified after a failed spawn; zero keeps the destructor from signalling a
        // process that is not ours.
        m_server = 0;
        error = "cannot start Xvfb";
        return false;
    }
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    // The number may arrive in pieces, so reading goes on until its newline. Polling in slices of
    // 100 ms lets the deadline be checked even when nothing arrives.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{ends[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[32];
        const ssize_t count = read(ends[0], buffer, sizeof buffer);
        // End of file means the server closed its end, so waiting longer is pointless.
        if (count <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(count));
    }
    close(ends[0]);
    if (number.find('\n') == std::string::npos) {
        error = "Xvfb did not report its display";
        return false;
    }
    // A report of "99" and a newline gives ":99".
    m_display_name = ":" + number.substr(0, number.find('\n'));
    // Programs spawned from now on, the window manager first, connect to this display.
    setenv("DISPLAY", m_display_name.c_str(), 1);
    m_display = XOpenDisplay(m_display_name.c_str());
    if (m_display == nullptr) {
        error = "cannot connect to " + m_display_name;
        return false;
    }
    XSetErrorHandler(&IgnoreError);
    return true;
}

// Starting the process is not enough: a test's windows need a manager that is already working. A
// compliant window manager announces itself by this property on the root window, so its appearance
// is awaited.
bool DesktopSession::StartWindowManager(std::string& error) {
    m_window_manager = Spawn({"openbox", "--sm-disable"}, true);
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool ready = m_window_manager != 0 &&
                       WaitUntil(
                           [&] {
                               Atom type = None;
                               int format = 0;
                               unsigned long count = 0, remaining = 0;
                               unsigned char* data = nullptr;
                               // A missing property also counts as Success, with no items, so the
                               // item count decides.
                               const bool found =
                                   XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                                                      check, 0, 1, False, XA_WINDOW, &type, &format,
                                                      &count, &remaining, &data) == Success &&
                                   data != nullptr && count == 1;
                               if (data != nullptr)
                                   XFree(data);
                               return found;
                           },
                           START_TIMEOUT);
    if (!ready)
        error = "openbox did not start";
    return ready;
}

DesktopSession::~DesktopSession() {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (*it != m_server && *it != m_window_manager)
            Stop(*it);
    }
    if (m_window_manager != 0)
        Stop(m_window_manager);
    // The connection is closed while the server still runs, because Xlib treats a lost connection
    // as fatal to the process.
    if (m_display != nullptr)
        XCloseDisplay(m_display);
    if (m_server != 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
    // The folder goes last, once the programs using it have been told to stop. The error_code
    // overload reports failure without throwing, which a destructor must not do.
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

// Starts a program in the session's folder, so relative paths and files it creates land there. The
// argument list must hold at least the program's name, which is looked up in PATH if it has no
// slash. Returns 0 on failure, a value no child's pid can have; quiet discards both output
// streams.
pid_t DesktopSession::Spawn(const std::vector<std::string>& argv, bool quiet) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, m_folder.c_str());
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // Copied because the spawn call takes mutable character pointers and the caller's strings are
    // const.
    std::vector<std::string> arguments = argv;
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int result =
        posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return 0;
    m_children.push_back(child);
    return child;
}

// Polls without blocking, so the timeout holds, and reaps the child when it ends. The result is
// the exit code, or 128 plus the signal number as in shells: a child ended by SIGTERM (15) gives
// 143. On a timeout the result is empty and the child stays listed. The child must not have been
// reaped before, since waitpid would then fail until the time is up.
std::optional<int> DesktopSession::WaitForExit(pid_t child, Milliseconds timeout) {
    int status = 0;
    const bool ended =
        WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, timeout);
    if (!ended)
        return std::nullopt;
    // A reaped pid can be given to another process, so it must leave the list before the
    // destructor goes through it.
    std::erase(m_children, child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An ended but unreaped child still accepts signal 0, so the attempt to reap it comes first. That
// discards its exit status: after a false result, WaitForExit can no longer obtain it.
bool DesktopSession::IsRunning(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
        std::erase(m_children, child);
        return false;
    }
    return kill(child, 0) == 0;
}

// Gives the child 5 seconds to end on SIGTERM before SIGKILL, which it cannot catch. The second
// wait is needed to reap it.
void DesktopSession::Stop(pid_t child) {
    if (!IsRunning(child))
        return;
    kill(child, SIGTERM);
    if (!WaitForExit(child, Milliseconds(5000))) {
        kill(child, SIGKILL);
        WaitForExit(child, Milliseconds(5000));
    }
}

// Gives None while nobody owns the selection. The atom is created if missing, so this can be
// polled before the owner has started.
Window DesktopSession::SelectionOwner(const char* selection) {
    return XGetSelectionOwner(m_display, XInternAtom(m_display, selection, False));
}

bool DesktopSession::StartTrayHost() {
    m_tray_host = Spawn({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                         "--height", "24", "--SetDockType", "true"},
                        true);
    // A tray claims its screen's manager selection, "_NET_SYSTEM_TRAY_S0" on screen 0; icons look
    // for its owner, so ownership is the sign that the tray is ready.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_display));
    return m_tray_host != 0 &&
           WaitUntil([&] { return SelectionOwner(selection.c_str()) != None; }, START_TIMEOUT);
}

bool DesktopSession::StopTrayHost() {
    Stop(m_tray_host);
    m_tray_host = 0;
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_display));
    // The server drops a selection when its owner's window goes away, so no owner means icons can
    // no longer find the old tray.
    return WaitUntil([&] { return SelectionOwner(selection.c_str()) == None; });
}

// Visits a window before its descendants. A window that has vanished by the time of the query ends
// its branch quietly.
void DesktopSession::Walk(Window window, int depth, const std::function<void(Window)>& visit) {
    visit(window);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Limits the recursion: windows at depth 33 are still visited, but their children are not. The
    // depth is tested first, so no child list is fetched and then left unfreed.
    if (depth > 32 || !XQueryTree(m_display, window, &root, &parent, &children, &count))
        return;
    // Copied so that Xlib's list can be freed before the recursion rather than held through it.
    std::vector<Window> list(children, children + count);
    if (children != nullptr)
        XFree(children);
    for (const Window child : list)
        Walk(child, depth + 1, visit);
}

// Prefers the UTF-8 title and falls back to the older WM_NAME; a window with neither gives an
// empty string. The length is counted in 32-bit units, so up to 4096 bytes are read.
std::string DesktopSession::Title(Window window) {
    const Atom net_name = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(m_display, window, net_name, 0, 1024, False, utf8, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    // Data of another type is not used, but it still has to be freed before the fallback.
    if (data != nullptr)
        XFree(data);
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// Gives the instance name first and the class name second. No value means the window has no class
// hint, while a missing half becomes an empty string.
std::optional<std::pair<std::string, std::string>> DesktopSession::Class(Window window) {
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint))
        return std::nullopt;
    std::pair<std::string, std::string> names{hint.res_name ? hint.res_name : "",
                                              hint.res_class ? hint.res_class : ""};
    if (hint.res_name != nullptr)
        XFree(hint.res_name);
    if (hint.res_class != nullptr)
        XFree(hint.res_class);
    return names;
}

// Gives the first exact match in the walk's order, or 0. Walk cannot be stopped early, so once a
// match is found the test of found spares the remaining windows their title queries.
Window DesktopSession::FindByTitle(std::string_view title) {
    Window found = 0;
    Walk(DefaultRootWindow(m_display), 0, [&](Window window) {
        if (found == 0 && window != DefaultRootWindow(m_display) && Title(window) == title)
            found = window;
    });
    return found;
}

// Compares both parts of the class hint and ignores whether the window is mapped, so hidden
// windows are found too.
std::vector<Window> DesktopSession::FindAgentWindows(std::string_view name) {
    std::vector<Window> found;
    Walk(DefaultRootWindow(m_display), 0, [&](Window window) {
        const auto names = Class(window);
        if (names && names->first == name && names->second == "OrvelaAgent")
            found.push_back(window);
    });
    return found;
}

bool DesktopSession::IsShown(Window window) {
    XWindowAttributes attributes;
    // IsViewable requires the ancestors to be mapped as well, so a mapped window inside a hidden
    // parent does not count as shown. Nor does one that no longer exists.
    return XGetWindowAttributes(m_display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

std::vector<Window> DesktopSession::EmbeddedIcons() {
    std::vector<Window> embedded;
    for (const Window icon : FindAgentWindows("tray-icon")) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, icon, &root, &parent, &children, &count))
            continue;
        if (children != nullptr)
            XFree(children);
        // An icon still directly under the root has not been taken into a tray; a visible one with
        // another parent has.
        if (parent != root && IsShown(icon))
            embedded.push_back(icon);
    }
    return embedded;
}

// Turns fractions of the window's size into root coordinates. For a 200 by 100 window at (300,
// 400), 0.5 and 0.5 give the offset (100, 50) and the point (400, 450). Fractions must stay below
// 1, as 1.0 gives offset 200 where the last column is 199.
std::pair<int, int> DesktopSession::ScreenPoint(Window window, double across, double down) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display),
                          static_cast<int>(attributes.width * across),
                          static_cast<int>(attributes.height * down), &x, &y, &child);
    return {x, y};
}

Window DesktopSession::ActiveWindow() {
    const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window window = 0;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), active, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // Xlib hands out 32-bit items as an array of long even where long has 64 bits, hence the
        // cast. Without exactly one item the result stays 0.
        if (count == 1)
            window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return window;
}

// The target receives the event, while window is the one the message is about; they differ when
// the window manager is addressed through the root.
static void SendClientMessage(Display* display, Window target, Window window, Atom type, long first,
                              long second, long mask) {
    XEvent event;
    // Clears the data words that are not set below, so the receiver reads zeros in them.
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display, target, False, mask, &event);
    // XSendEvent merely queues the request; without the flush it could sit in the buffer while a
    // test waits for its effect.
    XFlush(display);
}

void DesktopSession::Activate(Window window) {
    // The request goes to the root with the substructure masks, which is how it reaches the window
    // manager. It is a request: use ActiveWindow to see whether it was followed.
    SendClientMessage(m_display, DefaultRootWindow(m_display), window,
                      XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False), 2, CurrentTime,
                      SubstructureRedirectMask | SubstructureNotifyMask);
}

void DesktopSession::SendCommand(Window window, long code) {
    // With an empty event mask the server delivers the message to the client that created the
    // window. The code travels in the first data word.
    SendClientMessage(m_display, window, window, XInternAtom(m_display, "_ORVELA_COMMAND", False),
                      code, 0, NoEventMask);
}

// Asks as a window manager does when a close button is pressed, leaving the program to decide.
// Nothing here waits for the window to go.
void DesktopSession::SendCloseRequest(Window window) {
    SendClientMessage(m_display, window, window, XInternAtom(m_display, "WM_PROTOCOLS", False),
                      static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False)),
                      CurrentTime, NoEventMask);
}

bool DesktopSession::RunToEnd(std::vector<std::string> argv) {
    const pid_t child = Spawn(argv, true);
    const std::optional<int> status = child != 0 ? WaitForExit(child, START_TIMEOUT) : std::nullopt;
    // An empty status compares unequal to 0, so a failed start and a timeout both give false, like
    // a nonzero exit code. A child that timed out stays listed for the destructor.
    return status == 0;
}

// No --sync: it waits for a motion that never comes when the pointer is
// already there. The server handles the motion before the click anyway.
bool DesktopSession::ClickAt(std::pair<int, int> point, int button) {
    return RunToEnd({"xdotool", "mousemove", std::to_string(point.first),
                     std::to_string(point.second), "click", std::to_string(button)});
}

bool DesktopSession::MovePointerTo(std::pair<int, int> point) {
    return RunToEnd(
        {"xdotool", "mousemove", std::to_string(point.first), std::to_string(point.second)});
}

// The entries are xdotool key names, such as "Return" or "ctrl+c", pressed in the given order by a
// single process.
bool DesktopSession::PressKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> argv{"xdotool", "key"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    return RunToEnd(argv);
}

// Reads one pid per line from a log in the session's folder. A log that does not exist yet reads
// as an empty list. The pids are not checked, so processes that have ended are included.
std::vector<pid_t> DesktopSession::CalculatorProcesses() {
    std::ifstream log(m_folder + "/calculator-starts.log");
    std::vector<pid_t> processes;
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty())
            processes.push_back(static_cast<pid_t>(std::stol(line)));
    }
    return processes;
}

} // namespace orvela::agent::testing
