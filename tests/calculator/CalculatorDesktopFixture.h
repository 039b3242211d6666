#pragma once
// The installed OrvelaCalc on a private X server with openbox, for tests that
// drive it as a user would: starting and ending it, xdotool, the X clipboard,
// window geometry and properties read through Xlib, the main menu, the tray
// agent, and its settings files read back.

// GoogleTest and the project's headers come before Xlib, whose macros (None,
// Bool, Status) would break them.
#include <gtest/gtest.h>

#include "platform/MessageBoxLayout.h"
#include "storage/SettingsStore.h"
#include "tests/calculator/CalculatorTestFolder.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace orvela::testing {

using namespace std::chrono_literals;

const std::string INSTALL = ORVELA_INSTALL_DIR;
const std::string PROGRAM = INSTALL + "/OrvelaCalc";
const std::string AGENT = INSTALL + "/OrvelaAgent";
const std::string TOOL = INSTALL + "/orvela-tool";
constexpr const char* TITLE = "^Orvela Calculator$";
constexpr const char* AGENT_TITLE = "^Orvela CalculatorAgent$";

// Rows of the main menu, separators included; every row is equally high.
constexpr int MENU_ROWS = 26;
constexpr int MENU_SUPER_MIN = 16;
constexpr int MENU_OPTIONS = 18;
constexpr int MENU_SKINS = 20;
constexpr int OPTIONS_HIDE_TOOLTIPS = 1;
constexpr int OPTIONS_ALWAYS_ON_TOP = 2;
// The bar of "Maximize/Minimize" with the default width choice "Medium".
constexpr int BAR_HEIGHT = 32;
constexpr int BAR_WIDTH_MEDIUM = 180;

inline std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

inline std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Windows of other programs come and go under the test; a request about a
// gone one fails and each caller checks its own result.
inline int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The pixels of a window as the X server holds them.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
};

// Whether the window shows anything: a window not yet drawn is one colour.
inline bool Painted(const WindowPicture& picture) {
    return std::any_of(picture.pixels.begin(), picture.pixels.end(),
                       [&](unsigned long pixel) { return pixel != picture.pixels.front(); });
}

// The share of pixels, 0 to 1, in which two pictures differ; 1 for other sizes.
inline double DifferingShare(const WindowPicture& a, const WindowPicture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 1.0;
    std::size_t differing = 0;
    for (std::size_t index = 0; index < a.pixels.size(); ++index)
        differing += a.pixels[index] != b.pixels[index];
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

class CalculatorDesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XSession::ServerAvailable())
            GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(m_session.Ok()) << m_session.Error();
        // The single-instance locks live here, apart from any other calculator or agent.
        setenv("XDG_RUNTIME_DIR", m_folder.Path().c_str(), 1);
        XSetErrorHandler(&IgnoreXError);
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
    }
    void TearDown() override {
        if (m_calculator > 0) {
            // Quickest; a SIGTERM would save the session first.
            kill(m_calculator, SIGKILL);
            waitpid(m_calculator, nullptr, 0);
        }
        // A calculator that the agent started is the agent's child.
        if (m_foreign_calculator > 0)
            kill(m_foreign_calculator, SIGKILL);
        if (m_agent > 0) {
            kill(m_agent, SIGTERM);
            waitpid(m_agent, nullptr, 0);
        }
        if (m_display)
            XCloseDisplay(m_display);
    }

    // Waits for a visible calculator window that no process `old_process`
    // owns, and activates it; its id, or "". (A new process may well get the
    // window id of one that has ended.)
    std::string WaitForCalculatorWindow(pid_t old_process = 0) {
        const std::string id = FindCalculatorWindow(old_process);
        if (!id.empty())
            XSession::Run({"xdotool", "windowactivate", "--sync", id});
        return id;
    }
    // The same without activating it: the calculator must take the focus itself.
    std::string FindCalculatorWindow(pid_t old_process = 0) {
        std::string id;
        WaitUntil(
            [&] {
                std::string found;
                XSession::Run({"xdotool", "search", "--onlyvisible", "--name", TITLE}, &found);
                found = Trimmed(found);
                for (std::size_t start = 0; start < found.size();) {
                    const std::size_t end = std::min(found.find('\n', start), found.size());
                    const std::string candidate = found.substr(start, end - start);
                    if (old_process == 0 || ProcessOf(IdOf(candidate)) != old_process)
                        id = candidate;
                    start = end + 1;
                }
                return !id.empty();
            },
            20s);
        return id;
    }
    // The window the window manager reports active, 0 for none.
    Window ActiveWindow() {
        const std::vector<unsigned long> active =
            CardinalsOf(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return active.size() == 1 ? active[0] : 0;
    }
    // Whether the calculator's window becomes the active one and what is typed
    // then lands in its editor: the text is replaced by `expression`, whose
    // result must come back through the clipboard.
    bool TakesTheKeys(const std::string& window, const std::string& expression,
                      const std::string& result) {
        if (!WaitUntil([&] { return ActiveWindow() == IdOf(window); }, 5s))
            return false;
        Xdotool({"key", "--delay", "10", "End", "shift+Home", "BackSpace"});
        Xdotool({"type", "--delay", "40", expression});
        Xdotool({"key", "ctrl+shift+c"});
        return Clipboard() == result;
    }
    // A visible window whose title matches, found within ten seconds; its id or "".
    std::string VisibleWindowNamed(const std::string& pattern) {
        std::string id;
        XSession::Run(
            {"timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name", pattern},
            &id);
        id = Trimmed(id);
        return id.substr(0, id.find('\n'));
    }
    bool IsShown(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) &&
               attributes.map_state == IsViewable;
    }
    // Starts the calculator and waits for its window; the window id.
    std::string StartCalculator() {
        m_calculator = XSession::Start({PROGRAM});
        return WaitForCalculatorWindow();
    }
    void Xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        XSession::Run(arguments);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Waits up to ten seconds for the calculator to end; its exit status, or -1.
    int WaitForExit() {
        for (int step = 0; step < 100; ++step) {
            int status = 0;
            if (waitpid(m_calculator, &status, WNOHANG) == m_calculator) {
                m_calculator = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }
    bool CalculatorRuns() {
        int status = 0;
        if (m_calculator > 0 && waitpid(m_calculator, &status, WNOHANG) == m_calculator)
            m_calculator = 0;
        return m_calculator > 0;
    }
    SettingsStore SavedSettings() {
        SettingsStore store;
        LoadSettingsFile(store);
        return store;
    }
    // A settings file as the installed tool deciphers it, read back into a store;
    // the tool's text output in `text`.
    SettingsStore Decoded(const std::string& file, std::string& text) {
        text.clear();
        EXPECT_EQ(XSession::Run({TOOL, "settings", "decode", file}, &text), 0) << file;
        SettingsStore store;
        store.LoadFromText(text);
        return store;
    }
    std::string Clipboard() {
        std::string text;
        XSession::Run({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, &text);
        return text;
    }

    // --- Xlib -----------------------------------------------------------

    static Window IdOf(const std::string& window) { return std::stoul(window); }
    Atom AtomOf(const char* name) { return XInternAtom(m_display, name, False); }

    ScreenRect Geometry(Window window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return {};
        Window child = 0;
        ScreenRect rect{0, 0, attributes.width, attributes.height};
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &rect.x,
                              &rect.y, &child);
        return rect;
    }
    std::vector<unsigned long> CardinalsOf(Window window, const char* property, Atom type) {
        std::vector<unsigned long> values;
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, AtomOf(property), 0, 64, False, type, &actual,
                               &format, &count, &remaining, &data) == Success &&
            data != nullptr && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        if (data != nullptr)
            XFree(data);
        return values;
    }
    bool HasState(Window window, const char* state) {
        const std::vector<unsigned long> states = CardinalsOf(window, "_NET_WM_STATE", XA_ATOM);
        return std::count(states.begin(), states.end(), AtomOf(state)) > 0;
    }
    pid_t ProcessOf(Window window) {
        const std::vector<unsigned long> pid = CardinalsOf(window, "_NET_WM_PID", XA_CARDINAL);
        return pid.size() == 1 ? static_cast<pid_t>(pid[0]) : 0;
    }
    WindowPicture Capture(Window window) {
        WindowPicture picture;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) ||
            attributes.map_state != IsViewable)
            return picture;
        XImage* image = XGetImage(m_display, window, 0, 0, attributes.width, attributes.height,
                                  AllPlanes, ZPixmap);
        if (image == nullptr)
            return picture;
        picture.width = attributes.width;
        picture.height = attributes.height;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return picture;
    }
    // The shown levels of an open popup menu, the deepest last.
    std::vector<Window> MenuLevels() {
        std::vector<Window> levels;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return levels;
        const Atom popup_menu = AtomOf("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        for (unsigned int index = 0; index < count; ++index) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[index], &attributes) ||
                !attributes.override_redirect || attributes.map_state != IsViewable)
                continue;
            const std::vector<unsigned long> types =
                CardinalsOf(children[index], "_NET_WM_WINDOW_TYPE", XA_ATOM);
            if (std::count(types.begin(), types.end(), popup_menu) > 0)
                levels.push_back(children[index]);
        }
        if (children != nullptr)
            XFree(children);
        return levels;
    }

    // Moves the pointer and waits until it is there ("xdotool mousemove
    // --sync" would wait in vain for a move to where the pointer already is).
    void MovePointer(int x, int y) {
        Window root = 0, child = 0;
        int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
        unsigned int buttons = 0;
        if (XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &root_x, &root_y,
                          &window_x, &window_y, &buttons) &&
            root_x == x && root_y == y)
            return;
        XSession::Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
    }

    // --- The main menu --------------------------------------------------

    // Opens the main menu with a right click into the calculator's window;
    // whether its top level shows.
    bool OpenMainMenu(const std::string& window) {
        const ScreenRect calculator = Geometry(IdOf(window));
        MovePointer(calculator.x + 40, calculator.y + calculator.height / 2);
        XSession::Run({"xdotool", "click", "3"});
        return WaitUntil([&] { return MenuLevels().size() == 1; });
    }
    // Chooses an item with the pointer: hovering opens each popup of `rows` but
    // the last, a click chooses the last; whether the menu then closed. The
    // pointer jumps straight from a row to the row of the popup it opened, so
    // it leaves one popup for the other at a slant.
    bool ChooseFromMenu(const std::vector<int>& rows) {
        std::vector<Window> levels = MenuLevels();
        if (levels.size() != 1)
            return false;
        const int row_height = Geometry(levels[0]).height / MENU_ROWS;
        for (std::size_t depth = 0; depth < rows.size(); ++depth) {
            const ScreenRect level = Geometry(levels[depth]);
            const int x = level.x + level.width / 2;
            MovePointer(x, level.y + rows[depth] * row_height + row_height / 2);
            if (depth + 1 == rows.size()) {
                XSession::Run({"xdotool", "click", "1"});
                break;
            }
            if (!WaitUntil([&] { return (levels = MenuLevels()).size() == depth + 2; }))
                return false;
        }
        return WaitUntil([&] { return MenuLevels().empty(); });
    }

    // --- The tray agent -------------------------------------------------

    // Starts the installed agent in the working folder, beside a link to the
    // calculator that it starts from there; whether its window appeared.
    bool StartAgent() {
        std::filesystem::create_symlink(PROGRAM, m_folder.Path() / "OrvelaCalc");
        m_agent = XSession::Start({AGENT});
        std::string window;
        return XSession::Run(
                   {"timeout", "10", "xdotool", "search", "--sync", "--name", AGENT_TITLE},
                   &window) == 0;
    }

    // --- A broken installation ------------------------------------------

    // Puts a copy of the installed skins in place of the link to them, so that
    // one can be broken; the path of the configuration file of the skin
    // "default", which a first start reads.
    std::filesystem::path CopySkins() {
        namespace fs = std::filesystem;
        const fs::path skins = m_folder.Path() / "skins";
        fs::remove(skins);
        fs::copy(fs::path(INSTALL) / "skins", skins, fs::copy_options::recursive);
        return skins / "default" / "Config.xml";
    }
    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }
    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // Waits for the calculator's error box and checks that it is a window of
    // the calculator's own process, shown in the middle of the screen, above
    // the others and active; its id, or "".
    std::string WaitForErrorBox() {
        const std::string box = VisibleWindowNamed("^Error$");
        if (box.empty())
            return box;
        EXPECT_EQ(ProcessOf(IdOf(box)), m_calculator);
        const ScreenRect place = Geometry(IdOf(box));
        const int screen_width = DisplayWidth(m_display, DefaultScreen(m_display));
        const int screen_height = DisplayHeight(m_display, DefaultScreen(m_display));
        EXPECT_NEAR(place.x + place.width / 2, screen_width / 2, 10);
        // The window manager's title bar pushes it down a little.
        EXPECT_NEAR(place.y + place.height / 2, screen_height / 2, 30);
        EXPECT_TRUE(HasState(IdOf(box), "_NET_WM_STATE_ABOVE"));
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<unsigned long> active =
                CardinalsOf(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
            return active.size() == 1 && active[0] == IdOf(box);
        })) << "the box has the keyboard";
        return box;
    }
    bool MainWindowExists() { return XSession::Run({"xdotool", "search", "--name", TITLE}) == 0; }

    XSession m_session{true};
    CalculatorTestFolder m_folder{INSTALL};
    Display* m_display = nullptr;
    pid_t m_calculator = 0;
    pid_t m_foreign_calculator = 0;
    pid_t m_agent = 0;
};

} // namespace orvela::testing
