// The installed OrvelaCalc on a private X server with openbox, driven with
// xdotool and read back through the X clipboard and its "save.dat": typing and
// copying the result, Enter and closing through the window manager, the
// restored session, a second start, and the auto-close when the focus leaves.

#include "storage/SettingsStore.h"
#include "tests/calculator/CalculatorTestFolder.h"
#include "tests/e2e/XSession.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace orvela {
namespace {

const std::string INSTALL = ORVELA_INSTALL_DIR;
const std::string PROGRAM = INSTALL + "/OrvelaCalc";
constexpr const char* TITLE = "^Orvela Calculator$";

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

class CalculatorDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XSession::ServerAvailable())
            GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(m_session.Ok()) << m_session.Error();
        // The single-instance lock lives here, apart from any other calculator.
        setenv("XDG_RUNTIME_DIR", m_folder.Path().c_str(), 1);
    }
    void TearDown() override {
        if (m_calculator > 0) {
            // SDL turns SIGTERM into a quit event that a calculator may not act on.
            kill(m_calculator, SIGKILL);
            waitpid(m_calculator, nullptr, 0);
        }
    }

    // Starts the calculator and waits for its window; the window id.
    std::string StartCalculator() {
        m_calculator = XSession::Start({PROGRAM});
        std::string id;
        XSession::Run(
            {"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE},
            &id);
        id = Trimmed(id);
        const std::size_t line = id.find('\n');
        if (line != std::string::npos)
            id.resize(line);
        if (!id.empty())
            XSession::Run({"xdotool", "windowactivate", "--sync", id});
        return id;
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
    SettingsStore SavedSettings() {
        SettingsStore store;
        LoadSettingsFile(store);
        return store;
    }

    XSession m_session{true};
    testing::CalculatorTestFolder m_folder{INSTALL};
    pid_t m_calculator = 0;
};

TEST_F(CalculatorDesktopTest, CopiesTheResultAndKeepsTheSessionAcrossARestart) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    Xdotool({"type", "--delay", "40", "2+3"});
    Xdotool({"key", "ctrl+shift+c"});
    std::string clipboard;
    XSession::Run({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, &clipboard);
    EXPECT_EQ(clipboard, "5");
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
    clipboard.clear();
    XSession::Run({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, &clipboard);
    EXPECT_EQ(clipboard, "5");

    // A second start finds the first, raises it and ends at once.
    EXPECT_EQ(XSession::Run({"timeout", "20", PROGRAM}), 0);
    int status = 0;
    EXPECT_EQ(waitpid(m_calculator, &status, WNOHANG), 0) << "the first one must still run";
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

} // namespace
} // namespace orvela
