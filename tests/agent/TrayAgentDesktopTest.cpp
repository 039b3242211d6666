// The agent on a real X server with openbox and trayer: single instance, the
// icon in the tray and back after the tray host restarts, clicks, the tooltip,
// the restart wait, and the tray menu. A stand-in linked as "OrvelaCalc" into
// the session's folder plays the calculator.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "tests/agent/AgentDesktopFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvela::agent::testing {
namespace {

using namespace std::chrono_literals;

class TrayAgentDesktopTest : public AgentDesktopFixture {
protected:
    // Starts the agent and waits for its window and, when a tray host runs, its icon.
    pid_t StartAgentAndWait(bool with_icon) {
        const pid_t agent = StartAgentAndWaitForItsWindow();
        if (with_icon) {
            EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().size() == 1; }));
        }
        return agent;
    }

    Window Icon() {
        const auto icons = session->EmbeddedIcons();
        return icons.size() == 1 ? icons[0] : 0;
    }

    // Opens the tray menu with a right click on the icon; the menu window, or 0.
    Window OpenMenu() {
        if (!session->ClickAt(session->ScreenPoint(Icon(), 0.5, 0.5), 3))
            return 0;
        Window menu = 0;
        WaitUntil([&] {
            for (const Window window : session->FindAgentWindows("menu"))
                menu = session->IsShown(window) ? window : 0;
            return menu != 0;
        });
        return menu;
    }
};

TEST_F(TrayAgentDesktopTest, ASecondAgentEndsAtOnceLeavingOneAgentAndOneIcon) {
    ASSERT_TRUE(session->StartTrayHost());
    const pid_t first = StartAgentAndWait(true);

    const pid_t second = StartAgent();
    EXPECT_EQ(session->WaitForExit(second, 10s), 0);
    EXPECT_TRUE(session->IsRunning(first));
    EXPECT_EQ(session->FindAgentWindows("agent").size(), 1u);
    EXPECT_EQ(session->EmbeddedIcons().size(), 1u);
    EXPECT_EQ(session->FindAgentWindows("tray-icon").size(), 1u);

    // Command 1 ends the agent and takes the icon away.
    session->SendCommand(session->FindByTitle(AGENT_TITLE), 1);
    EXPECT_EQ(session->WaitForExit(first, 10s), 0);
    EXPECT_TRUE(session->EmbeddedIcons().empty());
}

TEST_F(TrayAgentDesktopTest, TheIconDocksWhenATrayHostAppearsAndComesBackAfterItRestarts) {
    const pid_t agent = StartAgentAndWait(false);
    EXPECT_TRUE(session->EmbeddedIcons().empty());

    ASSERT_TRUE(session->StartTrayHost());
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().size() == 1; }));

    ASSERT_TRUE(session->StopTrayHost());
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().empty(); }));
    EXPECT_TRUE(session->IsRunning(agent));

    ASSERT_TRUE(session->StartTrayHost());
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().size() == 1; }));
    EXPECT_TRUE(session->IsRunning(agent));
}

TEST_F(TrayAgentDesktopTest, HoveringTheIconShowsTheTooltip) {
    ASSERT_TRUE(session->StartTrayHost());
    StartAgentAndWait(true);
    ASSERT_TRUE(session->MovePointerTo(session->ScreenPoint(Icon(), 0.5, 0.5)));
    EXPECT_TRUE(WaitUntil([&] {
        const auto tips = session->FindAgentWindows("tooltip");
        return tips.size() == 1 && session->IsShown(tips[0]);
    }));
    // The tooltip must never pass for the calculator's window.
    EXPECT_EQ(Calculator(), 0u);
}

TEST_F(TrayAgentDesktopTest, AClickStartsTheCalculatorAndALaterClickBringsItToTheFront) {
    ASSERT_TRUE(session->StartTrayHost());
    StartAgentAndWait(true);
    ASSERT_TRUE(session->ClickAt(session->ScreenPoint(Icon(), 0.5, 0.5), 1));
    ASSERT_TRUE(WaitUntil([&] { return Calculator() != 0; }));
    EXPECT_EQ(session->CalculatorStarts(), 1);

    // Another window takes the front; a click on the icon gives it back to the calculator.
    Display* display = session->Connection();
    const Window blocker =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, 400, 300, 0, 0, 0);
    XMapWindow(display, blocker);
    XFlush(display);
    ASSERT_TRUE(WaitUntil([&] {
        session->Activate(blocker);
        return session->ActiveWindow() == blocker;
    }));
    const Window calculator = Calculator();
    ASSERT_TRUE(session->ClickAt(session->ScreenPoint(Icon(), 0.5, 0.5), 1));
    EXPECT_TRUE(WaitUntil([&] { return session->ActiveWindow() == calculator; }));
    EXPECT_EQ(session->CalculatorStarts(), 1);

    // The agent collects the calculator it started once it ends: no zombie stays.
    const std::vector<pid_t> started = session->CalculatorProcesses();
    ASSERT_EQ(started.size(), 1u);
    session->SendCloseRequest(calculator);
    EXPECT_TRUE(
        WaitUntil([&] { return !std::filesystem::exists("/proc/" + std::to_string(started[0])); }));
}

TEST_F(TrayAgentDesktopTest, ARestartWaitsForTheCalculatorToCloseThenStartsExactlyOne) {
    StartAgentAndWait(false);
    const pid_t first = session->Spawn({"./OrvelaCalc"}, false);
    ASSERT_TRUE(WaitUntil([&] { return Calculator() != 0; }));
    const Window old_window = Calculator();

    session->SendCommand(session->FindByTitle(AGENT_TITLE), 2);
    EXPECT_TRUE(HoldsFor([&] { return session->CalculatorStarts() == 1; }, 700ms));

    session->SendCloseRequest(old_window);
    EXPECT_EQ(session->WaitForExit(first, 10s), 0);
    // The new window may get the old one's id back, so the log tells them apart.
    EXPECT_TRUE(WaitUntil([&] { return session->CalculatorStarts() == 2 && Calculator() != 0; }));
    EXPECT_TRUE(HoldsFor([&] { return session->CalculatorStarts() == 2; }, 500ms));
}

TEST_F(TrayAgentDesktopTest, TheMenuHidesAndShowsTheCalculatorAndCloseLeavesItRunning) {
    ASSERT_TRUE(session->StartTrayHost());
    const pid_t agent = StartAgentAndWait(true);
    const pid_t first = session->Spawn({"./OrvelaCalc"}, false);
    ASSERT_TRUE(WaitUntil([&] { return Calculator() != 0; }));

    // "Show/Hide" from the keyboard closes the running calculator...
    ASSERT_NE(OpenMenu(), 0u);
    ASSERT_TRUE(session->PressKeys({"Down", "Return"}));
    EXPECT_EQ(session->WaitForExit(first, 10s), 0);
    EXPECT_TRUE(WaitUntil([&] { return Calculator() == 0; }));

    // ... and starts one when none runs; Escape closes the menu choosing nothing.
    ASSERT_NE(OpenMenu(), 0u);
    ASSERT_TRUE(session->PressKeys({"Down", "Escape"}));
    EXPECT_TRUE(WaitUntil([&] {
        const auto menus = session->FindAgentWindows("menu");
        return menus.size() == 1 && !session->IsShown(menus[0]);
    }));
    // A click outside closes it too.
    ASSERT_NE(OpenMenu(), 0u);
    ASSERT_TRUE(session->ClickAt({20, 20}, 1));
    EXPECT_TRUE(WaitUntil([&] {
        const auto menus = session->FindAgentWindows("menu");
        return menus.size() == 1 && !session->IsShown(menus[0]);
    }));
    EXPECT_EQ(session->CalculatorStarts(), 1);
    // Up from nothing wraps to "Close", a second Up reaches "Show/Hide".
    ASSERT_NE(OpenMenu(), 0u);
    ASSERT_TRUE(session->PressKeys({"Up", "Up", "Return"}));
    EXPECT_TRUE(WaitUntil([&] { return Calculator() != 0; }));
    EXPECT_EQ(session->CalculatorStarts(), 2);

    // "Close", clicked with the pointer, ends the agent only.
    const Window menu = OpenMenu();
    ASSERT_NE(menu, 0u);
    ASSERT_TRUE(session->ClickAt(session->ScreenPoint(menu, 0.5, 0.75), 1));
    EXPECT_EQ(session->WaitForExit(agent, 10s), 0);
    EXPECT_TRUE(session->EmbeddedIcons().empty());
    EXPECT_EQ(session->FindByTitle(AGENT_TITLE), 0u);
    EXPECT_NE(Calculator(), 0u);
    EXPECT_EQ(session->CalculatorStarts(), 2);
}

} // namespace

// Presses keys as a keyboard would, whichever window has the focus.
void PressKeys(DesktopSession& session, const std::string& keys) {
    const pid_t press = session.Spawn({"xdotool", "key", keys}, true);
    ASSERT_NE(press, 0);
    ASSERT_TRUE(session.WaitForExit(press, 5s).has_value());
}

TEST_F(TrayAgentDesktopTest, TheHotkeyStartsRaisesAndClosesTheCalculator) {
    StartAgentAndWait(false);
    PressKeys(*session, "ctrl+alt+c");
    ASSERT_TRUE(WaitUntil([&] { return Calculator() != 0; }));
    EXPECT_EQ(session->CalculatorStarts(), 1);
    const Window calculator = Calculator();
    ASSERT_TRUE(WaitUntil([&] { return session->ActiveWindow() == calculator; }));

    // Behind another window: the hotkey brings it back to the front.
    Display* display = session->Connection();
    const Window blocker =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, 400, 300, 0, 0, 0);
    XMapWindow(display, blocker);
    XFlush(display);
    ASSERT_TRUE(WaitUntil([&] {
        session->Activate(blocker);
        return session->ActiveWindow() == blocker;
    }));
    PressKeys(*session, "ctrl+alt+c");
    EXPECT_TRUE(WaitUntil([&] { return session->ActiveWindow() == calculator; }));
    EXPECT_EQ(session->CalculatorStarts(), 1);

    // In front: the hotkey closes it; with Num Lock on it works all the same.
    PressKeys(*session, "Num_Lock");
    PressKeys(*session, "ctrl+alt+c");
    EXPECT_TRUE(WaitUntil([&] { return Calculator() == 0; }));
    PressKeys(*session, "Num_Lock");
}

TEST_F(TrayAgentDesktopTest, AHotkeyHeldByAnotherProgramIsReported) {
    Display* display = session->Connection();
    const KeyCode key = XKeysymToKeycode(display, XStringToKeysym("c"));
    XGrabKey(display, key, ControlMask | Mod1Mask, DefaultRootWindow(display), False, GrabModeAsync,
             GrabModeAsync);
    XSync(display, False);
    const pid_t agent = session->Spawn(
        {"sh", "-c", std::string("exec ") + ORVELA_AGENT_PROGRAM + " 2>agent-errors.txt"}, false);
    ASSERT_NE(agent, 0);
    ASSERT_TRUE(WaitUntil([&] { return session->FindByTitle(AGENT_TITLE) != 0; }));
    const std::string errors_file = session->Folder() + "/agent-errors.txt";
    std::string errors;
    EXPECT_TRUE(WaitUntil([&] {
        std::ifstream file(errors_file);
        errors.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return errors.find("another program holds Ctrl+Alt+C") != std::string::npos;
    })) << errors;
    EXPECT_TRUE(session->IsRunning(agent)) << "the tray works without the hotkey";
    XUngrabKey(display, key, ControlMask | Mod1Mask, DefaultRootWindow(display));
    XFlush(display);
}

} // namespace orvela::agent::testing
