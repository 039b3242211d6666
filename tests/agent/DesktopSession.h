#pragma once
// A private X desktop for one test: Xvfb on a free display, openbox, and an
// XEmbed tray host (trayer) that can be stopped and started again, in a
// temporary folder that is the working folder, home and runtime folder of
// every program started in it. Also the Xlib queries, client messages and
// pointer and key input (through xdotool) that the tests need. Everything it
// started is ended, by process id, when it goes.

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvela::agent::testing {

using Milliseconds = std::chrono::milliseconds;

// Checks `condition` every few milliseconds until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout = Milliseconds(10'000));
// Whether `condition` holds all through `period` (a short observation, not a wait).
bool HoldsFor(const std::function<bool()>& condition, Milliseconds period);

class DesktopSession {
public:
    // Starts the X server and the window manager; null with the reason in `error`.
    static std::unique_ptr<DesktopSession> Start(std::string& error);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    Display* Connection() const { return m_display; }
    const std::string& Folder() const { return m_folder; }

    // Starts a program in the session's folder (found on PATH when it holds no
    // '/'); `quiet` sends its output to /dev/null. 0 when it could not start.
    pid_t Spawn(const std::vector<std::string>& argv, bool quiet);
    // The exit status of a program started by Spawn once it has ended; none
    // when it still runs after `timeout`.
    std::optional<int> WaitForExit(pid_t child, Milliseconds timeout);
    bool IsRunning(pid_t child);
    // Asks a program to end and waits for it.
    void Stop(pid_t child);

    // Starts trayer and waits until it owns the tray selection.
    bool StartTrayHost();
    // Ends trayer and waits until the tray selection is free.
    bool StopTrayHost();

    // A window titled exactly `title` (_NET_WM_NAME or WM_NAME) anywhere in the tree; 0 if none.
    Window FindByTitle(std::string_view title);
    // The agent's windows of WM_CLASS `name` / "OrvelaAgent".
    std::vector<Window> FindAgentWindows(std::string_view name);
    // The agent's tray icons that a tray host has embedded and shows.
    std::vector<Window> EmbeddedIcons();
    bool IsShown(Window window);
    // Screen position of a point inside a window, as fractions of its size.
    std::pair<int, int> ScreenPoint(Window window, double across, double down);
    // The window the window manager reports as active.
    Window ActiveWindow();
    // Asks the window manager to activate a window.
    void Activate(Window window);

    void SendCommand(Window window, long code);
    void SendCloseRequest(Window window);

    // Moves the pointer to a screen point and clicks `button` there (xdotool).
    bool ClickAt(std::pair<int, int> point, int button);
    bool MovePointerTo(std::pair<int, int> point);
    // Presses keys, named as xdotool names them ("Down", "Return").
    bool PressKeys(const std::vector<std::string>& keys);

    // How many calculators have started in the folder (lines of the stand-in's log).
    int CalculatorStarts() { return static_cast<int>(CalculatorProcesses().size()); }
    // Their process ids, in the order they started.
    std::vector<pid_t> CalculatorProcesses();

private:
    DesktopSession() = default;
    bool StartServer(std::string& error);
    bool StartWindowManager(std::string& error);
    bool RunToEnd(std::vector<std::string> argv);
    Window SelectionOwner(const char* selection);
    void Walk(Window window, int depth, const std::function<void(Window)>& visit);
    std::string Title(Window window);
    std::optional<std::pair<std::string, std::string>> Class(Window window);

    std::string m_folder;
    std::string m_display_name;
    Display* m_display = nullptr;
    pid_t m_server = 0;
    pid_t m_window_manager = 0;
    pid_t m_tray_host = 0;
    std::vector<pid_t> m_children;
};

} // namespace orvela::agent::testing
