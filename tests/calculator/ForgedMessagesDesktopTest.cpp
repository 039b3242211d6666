// Client messages that another program forges to the calculator's windows, to
// the agent's window and to the agent's tray icon: unknown message types,
// the programs' own command type with codes they do not know, the window
// manager's, drag-and-drop, XEmbed and system-tray types with random data,
// each in the formats 8, 16 and 32. Afterwards both programs still run, the
// calculator evaluates what is typed, its saved session is as it was, and the
// agent still restarts it. The test plays the tray host itself, so that the
// agent docks an icon window and names it.

// GoogleTest and the project's headers come before Xlib (see the fixture).
#include <gtest/gtest.h>

#include "tests/calculator/CalculatorDesktopFixture.h"

#include <array>
#include <cstring>
#include <random>
#include <sstream>

namespace orvela {
namespace {

using namespace std::chrono_literals;
using namespace orvela::testing;

// The agent's command codes; no forged command may carry one.
constexpr std::array<long, 4> AGENT_COMMANDS = {1, 2, 40001, 40002};
constexpr long SYSTEM_TRAY_REQUEST_DOCK = 0;
constexpr int MESSAGES_PER_KIND = 40;

class ForgedMessagesDesktopTest : public CalculatorDesktopFixture {
protected:
    void TearDown() override {
        if (m_tray_host != 0)
            XDestroyWindow(m_display, m_tray_host);
        CalculatorDesktopFixture::TearDown();
    }

    // Takes the tray selection with a window of the test's own, as a tray host
    // does; the agent then sends it its dock requests.
    bool BecomeTrayHost() {
        const Window root = DefaultRootWindow(m_display);
        m_tray_host = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 0, 0);
        const std::string selection =
            "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_display));
        XSetSelectionOwner(m_display, AtomOf(selection.c_str()), m_tray_host, CurrentTime);
        XSync(m_display, False);
        return XGetSelectionOwner(m_display, AtomOf(selection.c_str())) == m_tray_host;
    }
    // The icon window of the agent's next dock request; 0 when none comes.
    Window DockedIcon() {
        Window icon = 0;
        WaitUntil([&] {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == ClientMessage && event.xclient.window == m_tray_host &&
                    event.xclient.message_type == AtomOf("_NET_SYSTEM_TRAY_OPCODE") &&
                    event.xclient.data.l[1] == SYSTEM_TRAY_REQUEST_DOCK)
                    icon = static_cast<Window>(event.xclient.data.l[2]);
            }
            return icon != 0;
        });
        // Shown, as a host would show it, so that the agent does not dock it afresh.
        if (icon != 0)
            XMapWindow(m_display, icon);
        return icon;
    }
    // Every window of the calculator's process, hidden ones too.
    std::vector<Window> CalculatorWindows() {
        std::string found;
        XSession::Run({"xdotool", "search", "--pid", std::to_string(m_calculator)}, &found);
        std::vector<Window> windows;
        std::istringstream lines(found);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                windows.push_back(IdOf(line));
        return windows;
    }
    Window AgentWindow() {
        std::string found;
        XSession::Run({"xdotool", "search", "--name", AGENT_TITLE}, &found);
        found = Trimmed(found);
        return found.empty() ? 0 : IdOf(FirstLine(found));
    }

    // One client message with `longs` as its data in format 32, or the same
    // bytes read as format 8 or 16.
    void Send(Window target, Atom type, int format, const std::array<long, 5>& longs) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = type;
        event.xclient.format = format;
        if (format == 32) {
            for (std::size_t index = 0; index < longs.size(); ++index)
                event.xclient.data.l[index] = longs[index];
        } else {
            // The wire carries 20 bytes whatever the format.
            for (std::size_t index = 0; index < 5; ++index) {
                const auto word = static_cast<std::uint32_t>(longs[index]);
                std::memcpy(event.xclient.data.b + 4 * index, &word, 4);
            }
        }
        // The root window's messages go to whoever listens there, as a tray host's do.
        const long mask =
            target == DefaultRootWindow(m_display) ? StructureNotifyMask : NoEventMask;
        XSendEvent(m_display, target, False, mask, &event);
    }
    long Random() { return static_cast<long>(m_random()); }
    // Random data; the first long is never one of the agent's command codes.
    std::array<long, 5> RandomData(long first) {
        while (std::find(AGENT_COMMANDS.begin(), AGENT_COMMANDS.end(), first) !=
               AGENT_COMMANDS.end())
            first = Random();
        return {first, Random(), Random(), Random(), Random()};
    }
    // A burst of every kind of forged message to `target`, with `types` the
    // known message types to forge besides unknown ones and the command type.
    void Burst(Window target, const std::vector<const char*>& types) {
        std::vector<Atom> atoms;
        for (const char* type : types)
            atoms.push_back(AtomOf(type));
        for (int round = 0; round < MESSAGES_PER_KIND; ++round) {
            for (const int format : {8, 16, 32}) {
                const std::string unknown = "_FORGED_TYPE_" + std::to_string(round);
                Send(target, AtomOf(unknown.c_str()), format, RandomData(Random()));
                Send(target, static_cast<Atom>(m_random() % 0x10000), format, RandomData(Random()));
                // Small codes first, then anything; in the formats 8 and 16 the
                // bytes of codes 1 and 2 are there too and must not count.
                Send(target, AtomOf("_ORVELA_COMMAND"), format,
                     format == 32 ? RandomData(round < 10 ? round : Random())
                                  : std::array<long, 5>{1 + round % 2, 0, 0, 0, 0});
                for (const Atom atom : atoms) {
                    std::array<long, 5> data = RandomData(Random());
                    // Half of them name a window that does not exist, the rest a real one.
                    if (round % 2 == 0)
                        data[0] = static_cast<long>(target);
                    data[1] |= round % 3 == 0 ? 1 : 0; // "more types in a list" for XdndEnter
                    Send(target, atom, format, data);
                }
            }
            // The window manager's protocols with other windows' data.
            Send(target, AtomOf("WM_PROTOCOLS"), 32,
                 {static_cast<long>(AtomOf(round % 2 ? "WM_TAKE_FOCUS" : "_NET_WM_PING")), Random(),
                  Random(), Random(), Random()});
        }
        XSync(m_display, False);
    }

    Window m_tray_host = 0;
    std::mt19937 m_random{20240517};
};

TEST_F(ForgedMessagesDesktopTest, ChangeNothingInTheCalculatorOrTheAgent) {
    ASSERT_TRUE(BecomeTrayHost());
    ASSERT_TRUE(StartAgent());
    const Window icon = DockedIcon();
    ASSERT_NE(icon, 0u) << "the agent docks its icon with the test's tray host";
    const Window agent_window = AgentWindow();
    ASSERT_NE(agent_window, 0u);

    // A session with a variable and two entries, saved by the calculator itself.
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    Xdotool({"type", "--delay", "40", "a=7"});
    Xdotool({"key", "Return"});
    Xdotool({"type", "--delay", "40", "2+3"});
    Xdotool({"key", "Return"});
    ASSERT_TRUE(WaitUntil(
        [&] { return SavedSettings().GetString("Game.Options.HistoryList_0", "") == "2+3"; }));
    std::this_thread::sleep_for(1s);
    const SettingsStore before = SavedSettings();

    const std::vector<const char*> window_manager_types = {
        "WM_PROTOCOLS",    "_NET_WM_STATE", "_NET_ACTIVE_WINDOW",
        "WM_CHANGE_STATE", "XdndEnter",     "XdndPosition",
        "XdndDrop",        "XdndLeave",     "XdndStatus",
        "XdndFinished",    "_XEMBED",       "_NET_SYSTEM_TRAY_OPCODE"};
    for (const Window target : CalculatorWindows())
        Burst(target, window_manager_types);
    Burst(agent_window, window_manager_types);
    Burst(icon, {"_XEMBED", "_NET_SYSTEM_TRAY_OPCODE", "_NET_SYSTEM_TRAY_MESSAGE_DATA",
                 "WM_PROTOCOLS", "XdndEnter", "XdndPosition", "XdndDrop"});
    Burst(DefaultRootWindow(m_display), {"MANAGER"});
    std::this_thread::sleep_for(2s);

    ASSERT_TRUE(CalculatorRuns()) << "the calculator ended";
    int status = 0;
    ASSERT_EQ(waitpid(m_agent, &status, WNOHANG), 0) << "the agent ended";
    const SettingsStore after = SavedSettings();
    for (const auto& [key, value] : before.Entries()) {
        if (key.rfind("Game.Options.History", 0) == 0 ||
            key.rfind("Game.Options.CalcVariable_", 0) == 0) {
            const auto found = after.Entries().find(key);
            ASSERT_NE(found, after.Entries().end()) << key;
            EXPECT_EQ(found->second, value) << key;
        }
    }

    // It still evaluates what is typed, with the variable it had.
    ASSERT_FALSE(WaitForCalculatorWindow().empty());
    Xdotool({"key", "--delay", "10", "End", "shift+Home", "BackSpace"});
    Xdotool({"type", "--delay", "40", "a*6"});
    Xdotool({"key", "ctrl+shift+c"});
    EXPECT_EQ(Clipboard(), "42");

    // The agent still restarts it when asked as the calculator asks.
    const pid_t first = m_calculator;
    XEvent restart;
    std::memset(&restart, 0, sizeof restart);
    restart.xclient.type = ClientMessage;
    restart.xclient.window = agent_window;
    restart.xclient.message_type = AtomOf("_ORVELA_COMMAND");
    restart.xclient.format = 32;
    restart.xclient.data.l[0] = 2;
    XSendEvent(m_display, agent_window, False, NoEventMask, &restart);
    XSync(m_display, False);
    Xdotool({"key", "alt+F4"});
    ASSERT_EQ(WaitForExit(), 0);
    SettingsStore saved = SavedSettings();
    EXPECT_EQ(saved.GetInt("Game.Options.HistoryNumber", 0), 3);
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_0", ""), "a*6");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryVal_0", ""), "42");
    const std::string restarted = WaitForCalculatorWindow(first);
    ASSERT_FALSE(restarted.empty()) << "the agent did not start the calculator again";
    m_foreign_calculator = ProcessOf(IdOf(restarted));
    EXPECT_GT(m_foreign_calculator, 0);
}

} // namespace
} // namespace orvela
