// The installed OrvelaCalc on a private X server with openbox, driven with
// xdotool and read back through the X clipboard, Xlib and its "save.dat" and
// "skin.dat": typing and copying the result, Enter and closing through the
// window manager, the restored session and variables, a second start, the
// auto-close when the focus leaves, "AlwaysOnTop", the bar of the main menu's
// "Maximize/Minimize", a skin chosen from the menu that the tray agent
// brings back after the restart, and the error box of a broken skin, which
// ends the run and leaves the next start free.

// GoogleTest and the project's headers come before Xlib (see the fixture).
#include <gtest/gtest.h>

#include "tests/calculator/CalculatorDesktopFixture.h"

namespace orvela {
namespace {

using namespace std::chrono_literals;
using namespace orvela::testing;
using CalculatorDesktopTest = CalculatorDesktopFixture;

TEST_F(CalculatorDesktopTest, CopiesTheResultAndKeepsTheSessionAcrossARestart) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    Xdotool({"type", "--delay", "40", "2+3"});
    Xdotool({"key", "ctrl+shift+c"});
    EXPECT_EQ(Clipboard(), "5");
    Xdotool({"key", "Return"});
    Xdotool({"key", "alt+F4"});
    ASSERT_EQ(WaitForExit(), 0);

    SettingsStore saved = SavedSettings();
    EXPECT_EQ(saved.GetString("Game.Options.EnterFieldString", ""), "2+3");
    EXPECT_EQ(saved.GetInt("Game.Options.HistoryNumber", 0), 1);
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_0", ""), "2+3");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryVal_0", ""), "5");

    // Started again: the expression is back and evaluated.
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"key", "ctrl+shift+c"});
    EXPECT_EQ(Clipboard(), "5");

    // A second start finds the first, raises it and ends at once.
    EXPECT_EQ(XSession::Run({"timeout", "20", PROGRAM}), 0);
    int status = 0;
    EXPECT_EQ(waitpid(m_calculator, &status, WNOHANG), 0) << "the first one must still run";
    Xdotool({"key", "alt+F4"});
    EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(CalculatorDesktopTest, EnteredExpressionsSurviveAKill) {
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"type", "--delay", "40", "2+3"});
    Xdotool({"key", "Return"});
    Xdotool({"type", "--delay", "40", "7*6"});
    Xdotool({"key", "Return"});
    std::this_thread::sleep_for(1s);
    kill(m_calculator, SIGKILL);
    waitpid(m_calculator, nullptr, 0);
    m_calculator = 0;

    SettingsStore saved = SavedSettings();
    EXPECT_EQ(saved.GetInt("Game.Options.HistoryNumber", 0), 2);
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_0", ""), "7*6");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_1", ""), "2+3");

    // The next start takes them up and keeps them.
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"key", "ctrl+shift+c"});
    EXPECT_EQ(Clipboard(), "42");
    Xdotool({"key", "alt+F4"});
    ASSERT_EQ(WaitForExit(), 0);
    EXPECT_EQ(SavedSettings().GetInt("Game.Options.HistoryNumber", 0), 2);
}

TEST_F(CalculatorDesktopTest, KeysTypedRightAfterTheHotkeyReachTheStartingCalculator) {
    ASSERT_TRUE(StartAgent());
    // The hotkey and the expression in one burst, as fast as a keyboard sends them.
    XSession::Run({"xdotool", "key", "ctrl+alt+c", "type", "--delay", "0", "12*3"});
    const std::string window = WaitForCalculatorWindow();
    ASSERT_FALSE(window.empty());
    m_foreign_calculator = ProcessOf(IdOf(window));
    ASSERT_TRUE(WaitUntil(
        [&] {
            Xdotool({"key", "ctrl+shift+c"});
            return Clipboard() == "36";
        },
        5s))
        << Clipboard();
}

TEST_F(CalculatorDesktopTest, SavesExpressionHistoryAndVariablesThatTheToolDecodes) {
    ASSERT_FALSE(StartCalculator().empty());
    // After Enter the whole text is selected, so the next one replaces it.
    Xdotool({"type", "--delay", "40", "a=7"});
    Xdotool({"key", "Return"});
    Xdotool({"type", "--delay", "40", "a*6"});
    Xdotool({"key", "alt+F4"});
    ASSERT_EQ(WaitForExit(), 0);

    std::string text;
    SettingsStore saved = Decoded("save.dat", text);
    EXPECT_NE(text.find("EnterFieldString=\"a*6\""), std::string::npos) << text;
    EXPECT_EQ(saved.GetString("Game.Options.EnterFieldString", ""), "a*6");
    // Closing enters the expression too.
    EXPECT_EQ(saved.GetInt("Game.Options.HistoryNumber", 0), 2);
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_0", ""), "a*6");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryVal_0", ""), "42");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_1", ""), "a=7");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryVal_1", ""), "7");
    EXPECT_EQ(saved.GetString("Game.Options.CalcVariable_a", ""), "7." + std::string(50, '0'));

    // The variable is back after a restart.
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "a+1"});
    Xdotool({"key", "ctrl+shift+c"});
    EXPECT_EQ(Clipboard(), "8");
    Xdotool({"key", "alt+F4"});
    EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(CalculatorDesktopTest, ClosesWithItsSessionWhenTheFocusLeaves) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    Xdotool({"type", "--delay", "40", "6*7"});
    const pid_t other = XSession::Start({"xmessage", "-name", "other", "other program"});
    std::string other_window;
    XSession::Run(
        {"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--class", "xmessage"},
        &other_window);
    other_window = Trimmed(other_window);
    Xdotool({"windowactivate", other_window.substr(0, other_window.find('\n'))});
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_EQ(SavedSettings().GetString("Game.Options.EnterFieldString", ""), "6*7");
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
}

TEST_F(CalculatorDesktopTest, AlwaysOnTopFromTheMenuKeepsItAboveAndRunningWithoutTheFocus) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    ASSERT_FALSE(HasState(IdOf(window), "_NET_WM_STATE_ABOVE"));
    ASSERT_TRUE(OpenMainMenu(window));
    ASSERT_TRUE(ChooseFromMenu({MENU_OPTIONS, OPTIONS_ALWAYS_ON_TOP}));
    EXPECT_TRUE(WaitUntil([&] { return HasState(IdOf(window), "_NET_WM_STATE_ABOVE"); }));

    const pid_t other = XSession::Start({"xmessage", "-name", "other", "other program"});
    std::string other_window;
    XSession::Run(
        {"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--class", "xmessage"},
        &other_window);
    other_window = FirstLine(Trimmed(other_window));
    ASSERT_FALSE(other_window.empty());
    XSession::Run({"xdotool", "windowactivate", "--sync", other_window});
    // Without the option the calculator would close within a few ticks of 30 ms.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(CalculatorRuns());
    EXPECT_TRUE(HasState(IdOf(window), "_NET_WM_STATE_ABOVE"));
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);

    // The option is kept, and the next run is above the others from the start.
    XSession::Run({"xdotool", "windowactivate", "--sync", window});
    Xdotool({"key", "alt+F4"});
    ASSERT_EQ(WaitForExit(), 0);
    std::string text;
    EXPECT_EQ(Decoded("save.dat", text).GetInt("Game.Options.SuperMin.AlwaysTop", 0), 1) << text;
    const std::string again = StartCalculator();
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(WaitUntil([&] { return HasState(IdOf(again), "_NET_WM_STATE_ABOVE"); }));
}

TEST_F(CalculatorDesktopTest, TheMenuIsWorkedWithArrowsEnterAndEscape) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    Xdotool({"type", "--delay", "40", "1+1"});
    ASSERT_TRUE(OpenMainMenu(window));
    // Up from no selection goes to the last row; seven rows up is "Options".
    Xdotool({"key", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Right"});
    ASSERT_TRUE(WaitUntil([&] { return MenuLevels().size() == 2; }));
    Xdotool({"key", "Escape"});
    EXPECT_TRUE(WaitUntil([&] { return MenuLevels().size() == 1; }));
    Xdotool({"key", "Right", "Down", "Down", "Return"});
    EXPECT_TRUE(WaitUntil([&] { return MenuLevels().empty(); }));
    EXPECT_TRUE(WaitUntil([&] { return HasState(IdOf(window), "_NET_WM_STATE_ABOVE"); }));
    // The keys worked the menu only: the expression is as typed.
    Xdotool({"key", "ctrl+shift+c"});
    EXPECT_EQ(Clipboard(), "2");
}

TEST_F(CalculatorDesktopTest, MaximizeMinimizeFromTheMenuTurnsTheWindowIntoTheBarAndBack) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    const ScreenRect normal = Geometry(IdOf(window));
    ASSERT_GT(normal.height, BAR_HEIGHT);

    ASSERT_TRUE(OpenMainMenu(window));
    ASSERT_TRUE(ChooseFromMenu({MENU_SUPER_MIN}));
    EXPECT_TRUE(WaitUntil([&] { return Geometry(IdOf(window)).height == BAR_HEIGHT; }))
        << "height " << Geometry(IdOf(window)).height;
    const ScreenRect bar = Geometry(IdOf(window));
    EXPECT_EQ(bar.width, BAR_WIDTH_MEDIUM);
    EXPECT_EQ(bar.x, normal.x);
    EXPECT_EQ(bar.y, normal.y);

    ASSERT_TRUE(OpenMainMenu(window));
    ASSERT_TRUE(ChooseFromMenu({MENU_SUPER_MIN}));
    EXPECT_TRUE(WaitUntil([&] { return Geometry(IdOf(window)).height == normal.height; }))
        << "height " << Geometry(IdOf(window)).height;
    EXPECT_EQ(Geometry(IdOf(window)).width, normal.width);
}

TEST_F(CalculatorDesktopTest, ASkinChosenFromTheMenuComesBackThroughTheAgent) {
    ASSERT_TRUE(StartAgent());
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    // A first start shows the skin "default"; the Skins popup lists the
    // installed skins by folder name: contrast, default, paper-lcd.
    WindowPicture before;
    ASSERT_TRUE(WaitUntil([&] { return Painted(before = Capture(IdOf(window))); }));
    const pid_t first = m_calculator;
    ASSERT_TRUE(OpenMainMenu(window));
    ASSERT_TRUE(ChooseFromMenu({MENU_SKINS, 0}));
    ASSERT_EQ(WaitForExit(), 0);
    std::string text;
    EXPECT_EQ(Decoded("skin.dat", text).GetString("Game.Options.SkinDirName", ""), "contrast")
        << text;

    // The agent starts the calculator again, and it shows the new skin.
    const std::string restarted = WaitForCalculatorWindow(first);
    ASSERT_FALSE(restarted.empty());
    m_foreign_calculator = ProcessOf(IdOf(restarted));
    EXPECT_GT(m_foreign_calculator, 0);
    EXPECT_TRUE(WaitUntil([&] {
        const WindowPicture after = Capture(IdOf(restarted));
        return Painted(after) && DifferingShare(before, after) > 0.5;
    })) << "the window still looks like the skin \"default\"";
}

// The editor has the keys whenever the calculator's window shows, with no help
// from the test: a first start while another program has the focus, leaving
// the bar, and a restart by the agent.
TEST_F(CalculatorDesktopTest, TheEditorHasTheKeysEveryTimeTheWindowShows) {
    ASSERT_TRUE(StartAgent());
    // Another program's window, active and just used.
    Window other = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 200, 100, 0,
                                       0, 0xFFFFFF);
    XStoreName(m_display, other, "Another program");
    XMapWindow(m_display, other);
    XSync(m_display, False);
    XSession::Run({"xdotool", "windowactivate", "--sync", std::to_string(other)});
    XSession::Run(
        {"xdotool", "mousemove", "--window", std::to_string(other), "50", "50", "click", "1"});
    ASSERT_EQ(ActiveWindow(), other);
    // As a program does after each input: the window manager then knows it in use.
    XSelectInput(m_display, other, PropertyChangeMask);
    XChangeProperty(m_display, other, AtomOf("WM_NAME"), XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent stamp{};
    XWindowEvent(m_display, other, PropertyChangeMask, &stamp);
    const unsigned long now = stamp.xproperty.time;
    XChangeProperty(m_display, other, AtomOf("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&now), 1);
    XSync(m_display, False);

    m_calculator = XSession::Start({PROGRAM});
    const std::string window = FindCalculatorWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(TakesTheKeys(window, "2+3", "5")) << "first start";

    ASSERT_TRUE(OpenMainMenu(window));
    ASSERT_TRUE(ChooseFromMenu({MENU_SUPER_MIN}));
    ASSERT_TRUE(WaitUntil([&] { return Geometry(IdOf(window)).height == BAR_HEIGHT; }));
    ASSERT_TRUE(OpenMainMenu(window));
    ASSERT_TRUE(ChooseFromMenu({MENU_SUPER_MIN}));
    ASSERT_TRUE(WaitUntil([&] { return Geometry(IdOf(window)).height > BAR_HEIGHT; }));
    EXPECT_TRUE(TakesTheKeys(window, "7*6", "42")) << "after leaving the bar";

    // A skin chosen from the menu ends the calculator; the agent starts it again.
    const pid_t first = m_calculator;
    ASSERT_TRUE(OpenMainMenu(window));
    ASSERT_TRUE(ChooseFromMenu({MENU_SKINS, 0}));
    ASSERT_EQ(WaitForExit(), 0);
    const std::string restarted = FindCalculatorWindow(first);
    ASSERT_FALSE(restarted.empty());
    m_foreign_calculator = ProcessOf(IdOf(restarted));
    EXPECT_TRUE(TakesTheKeys(restarted, "9-4", "5")) << "restarted by the agent";
    XDestroyWindow(m_display, other);
}

TEST_F(CalculatorDesktopTest, APanelOpensGluedUnderTheWindowKeepsTheCalculatorAndReopens) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    Xdotool({"key", "ctrl+k"});
    const std::string keypad = VisibleWindowNamed("^KeyboardWindow$");
    ASSERT_FALSE(keypad.empty());
    const ScreenRect main = Geometry(IdOf(window));
    const ScreenRect panel = Geometry(IdOf(keypad));
    EXPECT_EQ(panel.x, main.x);
    EXPECT_EQ(panel.y, main.y + main.height);
    EXPECT_EQ(panel.width, 320);
    EXPECT_EQ(panel.height, 148);
    EXPECT_TRUE(HasState(IdOf(keypad), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_FALSE(HasState(IdOf(window), "_NET_WM_STATE_SKIP_TASKBAR"));

    // Moving to the calculator's own window is no reason to close it, and
    // neither is closing that window while it has the focus.
    Xdotool({"windowactivate", "--sync", keypad});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(CalculatorRuns());
    Xdotool({"key", "ctrl+k"});
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(IdOf(keypad)); }));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(CalculatorRuns());

    // Open again, the calculator closes with it and opens it again next time.
    Xdotool({"key", "ctrl+k"});
    ASSERT_FALSE(VisibleWindowNamed("^KeyboardWindow$").empty());
    Xdotool({"windowactivate", "--sync", window});
    Xdotool({"key", "alt+F4"});
    ASSERT_EQ(WaitForExit(), 0);
    EXPECT_EQ(SavedSettings().GetInt("Game.Options.KeyboardWindow.visible", 0), 1);
    const std::string again = StartCalculator();
    ASSERT_FALSE(again.empty());
    const std::string reopened = VisibleWindowNamed("^KeyboardWindow$");
    ASSERT_FALSE(reopened.empty());
    EXPECT_EQ(Geometry(IdOf(reopened)).y, Geometry(IdOf(again)).y + main.height);
}

TEST_F(CalculatorDesktopTest, ABrokenSkinShowsTheErrorBoxReturnEndsTheRunAndTheNextStartWorks) {
    const std::filesystem::path config = CopySkins();
    const std::string intact = ReadText(config);
    ASSERT_FALSE(intact.empty());
    struct Row {
        const char* config;
        int status;
    };
    // A configuration without the skin's elements fails at the first picture of
    // the main window ("Error loading file skins/default/. Please reinstall.",
    // status 255); one that is no XML fails before any window exists ("Invalid
    // file skins/default/Config.xml. Please reinstall.", status 1).
    const Row rows[] = {{"<Calculator/>", 255}, {"not a skin", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.config);
        WriteText(config, row.config);
        m_calculator = XSession::Start({PROGRAM});
        ASSERT_FALSE(WaitForErrorBox().empty());
        EXPECT_FALSE(MainWindowExists());
        Xdotool({"key", "Return"});
        const auto answered = std::chrono::steady_clock::now();
        EXPECT_EQ(WaitForExit(), row.status);
        EXPECT_LT(std::chrono::steady_clock::now() - answered, 5s);
    }

    // Repaired, the calculator starts: no process of the failed runs holds the lock.
    WriteText(config, intact);
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"key", "alt+F4"});
    EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(CalculatorDesktopTest, TheErrorBoxAnswersAClickOnItsButton) {
    WriteText(CopySkins(), "<Calculator/>");
    m_calculator = XSession::Start({PROGRAM});
    const std::string box = WaitForErrorBox();
    ASSERT_FALSE(box.empty());
    // Its one button is in the middle of the band along the bottom.
    const ScreenRect place = Geometry(IdOf(box));
    MovePointer(place.x + place.width / 2, place.y + place.height -
                                               MessageBoxLayout::BUTTON_BAND_PADDING -
                                               MessageBoxLayout::MINIMUM_BUTTON_HEIGHT / 2);
    XSession::Run({"xdotool", "click", "1"});
    EXPECT_EQ(WaitForExit(), 255);
}

} // namespace
} // namespace orvela
