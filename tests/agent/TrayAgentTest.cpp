/*
 * Drives a TrayAgent by direct calls, with one fake recording what it asks of the tray and another
 * recording what it asks of the calculator, so no X server is needed. Tray events, menu commands
 * and the hotkey go in, and the tests then read the fakes and the agent's own state. Time is
 * virtual: the fixture's clock moves only in RunUntil, which ticks the agent at the moments it
 * asks for, so long restart waits pass at once. The last two tests check apart from the agent how
 * a hotkey is parsed from text and read from a configuration file.
 */
#include "agent/TrayAgent.h"
#include "agent/AgentResources.h"
#include "agent/HotkeyCombination.h"
#include "tests/agent/FakeTrayShell.h"

#include <gtest/gtest.h>

#include <fstream>

#include <vector>

namespace orvela::agent {
namespace {

using namespace std::chrono_literals;
using testing::FakeTrayShell;

// A desktop where the calculator's window exists or not, as the test sets it.
struct FakeCalculator final : CalculatorServices {
    // Window 0 stands for a calculator that is not running.
    WindowId FindCalculatorWindow() override { return window; }
    void PostCloseRequest(WindowId target) override { closed.push_back(target); }
    // Needs both the flag and the right window, so a focused flag left set does not count for
    // another id.
    bool HasFocus(WindowId target) override { return target == window && focused; }
    void BringToFront(WindowId target) override { raised.push_back(target); }
    // Counts the start but opens no window: the agent goes on finding none until the test sets
    // one, like a program that is still loading.
    void StartCalculator() override { ++starts; }

    WindowId window = 0;
    bool focused = false;
    int starts = 0;
    std::vector<WindowId> closed;
    std::vector<WindowId> raised;
};

constexpr WindowId CALCULATOR = 0x400007;

class TrayAgentTest : public ::testing::Test {
protected:
    void SetUp() override { agent.Start(); }

    // Advances the virtual clock to `until`, ticking whenever the agent asks.
    void RunUntil(Milliseconds until) {
        // NextTick is asked again after every tick, because a tick may set a later moment or end
        // the wait; an empty answer ends the loop.
        while (agent.NextTick() && *agent.NextTick() <= until) {
            // A tick that is already overdue runs at the present time, so the clock never steps
            // back here.
            now = std::max(now, *agent.NextTick());
            agent.Tick(now);
        }
        // The clock ends on the requested time even when the last tick came earlier. Callers write
        // now + 3s, which is worked out before the call: from 1000 ms the clock ends at 4000 ms.
        now = until;
    }

    // Both fakes are declared before the agent because it works on these very objects: they must
    // be built before it and outlive it.
    FakeTrayShell shell;
    FakeCalculator calculator;
    TrayAgent agent{shell, calculator};
    Milliseconds now{1000};
};

TEST_F(TrayAgentTest, StartPutsTheIconInTheTrayWithItsTip) {
    EXPECT_TRUE(agent.Icon().Present());
    // Stops the test here, since back() on an empty list would be undefined.
    ASSERT_FALSE(shell.requests.empty());
    EXPECT_EQ(shell.requests.back().tip, "Orvela Calculator");
    EXPECT_EQ(shell.requests.back().id, TRAY_ICON_ID);
}

// A refused icon is not lost: the agent keeps running without it and asks again, tip included,
// when the tray host announces itself.
TEST_F(TrayAgentTest, AnAbsentTrayHostGetsTheIconWhenItAnnouncesItself) {
    FakeTrayShell late_shell;
    late_shell.accepts = false;
    TrayAgent late_agent(late_shell, calculator);
    late_agent.Start();
    EXPECT_FALSE(late_agent.Icon().Present());
    late_shell.accepts = true;
    late_agent.HandleTrayEvent(TrayEvent::TaskbarCreated);
    EXPECT_TRUE(late_agent.Icon().Present());
    EXPECT_EQ(late_shell.requests.back().tip, "Orvela Calculator");
}

TEST_F(TrayAgentTest, LeftClicksRaiseTheCalculatorOrStartIt) {
    for (const TrayEvent event : {TrayEvent::LeftDown, TrayEvent::LeftDoubleClick}) {
        // Resets the fake in place, so the agent keeps seeing the same object while the records of
        // the previous event are gone.
        calculator = {};
        calculator.window = CALCULATOR;
        agent.HandleTrayEvent(event);
        EXPECT_EQ(calculator.raised, std::vector<WindowId>{CALCULATOR});
        EXPECT_EQ(calculator.starts, 0);

        // The same event with no window must take the other branch: one start and nothing raised.
        calculator = {};
        agent.HandleTrayEvent(event);
        EXPECT_TRUE(calculator.raised.empty());
        EXPECT_EQ(calculator.starts, 1);
    }
}

TEST_F(TrayAgentTest, OtherMouseEventsLeaveTheCalculatorAlone) {
    // The left button acts on press and the right one on release, so the opposite halves of both
    // clicks must do nothing; otherwise one click would act twice.
    for (const TrayEvent event : {TrayEvent::MouseMove, TrayEvent::LeftUp, TrayEvent::RightDown,
                                  TrayEvent::RightDoubleClick}) {
        agent.HandleTrayEvent(event);
    }
    EXPECT_EQ(calculator.starts, 0);
    EXPECT_TRUE(calculator.raised.empty());
    EXPECT_EQ(shell.Count("menu"), 0);
    agent.HandleTrayEvent(TrayEvent::RightUp);
    EXPECT_EQ(shell.Count("menu"), 1);
}

TEST_F(TrayAgentTest, ShowHideClosesARunningCalculatorAndStartsAMissingOne) {
    calculator.window = CALCULATOR;
    agent.HandleCommand(COMMAND_SHOW_HIDE, now);
    EXPECT_EQ(calculator.closed, std::vector<WindowId>{CALCULATOR});
    EXPECT_EQ(calculator.starts, 0);

    // The close request was only recorded, so the test itself takes the window away before the
    // second command.
    calculator.window = 0;
    agent.HandleCommand(COMMAND_SHOW_HIDE, now);
    EXPECT_EQ(calculator.closed.size(), 1u);
    EXPECT_EQ(calculator.starts, 1);
}

TEST_F(TrayAgentTest, ExitAndCloseRemoveTheIconAndLeaveTheCalculatorRunning) {
    for (const int command : {COMMAND_EXIT, COMMAND_CLOSE}) {
        SCOPED_TRACE(command);
        // Each command gets its own agent and fakes, because an agent that has finished takes no
        // further commands.
        FakeTrayShell own_shell;
        FakeCalculator running;
        running.window = CALCULATOR;
        TrayAgent own_agent(own_shell, running);
        own_agent.Start();
        own_agent.HandleCommand(command, now);
        EXPECT_TRUE(own_agent.Finished());
        EXPECT_EQ(own_shell.Count("delete"), 1);
        EXPECT_TRUE(running.closed.empty());
        EXPECT_EQ(running.starts, 0);
        // Nothing reaches a finished agent.
        own_agent.HandleCommand(COMMAND_SHOW_HIDE, now);
        EXPECT_TRUE(running.closed.empty());
    }
}

TEST_F(TrayAgentTest, UnknownCommandsAreIgnored) {
    // 0 and 3 lie right beside 1 and 2, the codes for ending and restarting; the others try a
    // negative number, larger codes and the largest int.
    for (const int command : {0, 3, -1, 40000, 40003, 0x7fffffff})
        agent.HandleCommand(command, now);
    EXPECT_FALSE(agent.Finished());
    EXPECT_FALSE(agent.WaitingForRestart());
    EXPECT_EQ(calculator.starts, 0);
    EXPECT_TRUE(calculator.closed.empty());
}

TEST_F(TrayAgentTest, RestartStartsOneCalculatorOnlyAfterTheOldWindowHasGone) {
    calculator.window = CALCULATOR;
    agent.HandleCommand(COMMAND_RESTART, now);
    EXPECT_TRUE(agent.WaitingForRestart());
    ASSERT_TRUE(agent.NextTick());
    // The first look comes one full interval after the request, not at the moment of the request
    // itself.
    EXPECT_EQ(*agent.NextTick(), now + TrayAgent::RESTART_POLL_INTERVAL);

    // The old window is still there at every poll of these three seconds, so nothing may start,
    // and the waiting must not pull that window to the front either.
    RunUntil(now + 3s);
    EXPECT_EQ(calculator.starts, 0);
    EXPECT_TRUE(calculator.raised.empty());

    calculator.window = 0;
    // One interval is enough: wherever the last poll fell, the next one is due within it and finds
    // the window gone.
    RunUntil(now + TrayAgent::RESTART_POLL_INTERVAL);
    EXPECT_EQ(calculator.starts, 1);
    EXPECT_FALSE(agent.WaitingForRestart());
    EXPECT_FALSE(agent.NextTick());
    // With no tick wanted any more, this only moves the clock; a second start here would mean that
    // the wait had outlived its purpose.
    RunUntil(now + 20s);
    EXPECT_EQ(calculator.starts, 1);
}

// No RunUntil here: the start has to happen inside HandleCommand, without waiting for a poll.
TEST_F(TrayAgentTest, RestartWithTheWindowAlreadyGoneStartsAtOnce) {
    agent.HandleCommand(COMMAND_RESTART, now);
    EXPECT_EQ(calculator.starts, 1);
    EXPECT_FALSE(agent.WaitingForRestart());
}

TEST_F(TrayAgentTest, RestartGivesUpAfterTheLimitWithoutStartingAnything) {
    calculator.window = CALCULATOR;
    agent.HandleCommand(COMMAND_RESTART, now);
    const Milliseconds deadline = now + TrayAgent::RESTART_WAIT_LIMIT;
    RunUntil(deadline - 1ms);
    EXPECT_TRUE(agent.WaitingForRestart());
    // The limit is noticed in a tick, and ticks come one interval apart, so the end of the wait
    // may show up to one interval after the deadline.
    RunUntil(deadline + TrayAgent::RESTART_POLL_INTERVAL);
    EXPECT_FALSE(agent.WaitingForRestart());
    EXPECT_FALSE(agent.NextTick());

    // The window closes only after the agent gave up. A calculator starting by itself so late
    // would surprise the user, so the request must be forgotten.
    calculator.window = 0;
    RunUntil(now + 1min);
    EXPECT_EQ(calculator.starts, 0);
}

TEST_F(TrayAgentTest, ASecondRestartRequestRenewsTheLimit) {
    calculator.window = CALCULATOR;
    agent.HandleCommand(COMMAND_RESTART, now);
    RunUntil(now + 8s);
    // RunUntil has moved the clock, so the second request carries 9000 ms where the first carried
    // 1000 ms.
    agent.HandleCommand(COMMAND_RESTART, now);
    RunUntil(now + 8s);
    // At 17000 ms the first request is 16 s old but the second only 8 s; the wait goes on because
    // the limit counts from the latest request.
    EXPECT_TRUE(agent.WaitingForRestart());
    calculator.window = 0;
    RunUntil(now + 1s);
    EXPECT_EQ(calculator.starts, 1);
}

TEST_F(TrayAgentTest, AClickThatStartsTheCalculatorServesAPendingRestart) {
    calculator.window = CALCULATOR;
    agent.HandleCommand(COMMAND_RESTART, now);
    RunUntil(now + 1s);
    // The old window goes between two polls, so the click is the first to find it missing and
    // starts the calculator in place of the wait.
    calculator.window = 0;
    agent.HandleTrayEvent(TrayEvent::LeftDown);
    EXPECT_EQ(calculator.starts, 1);
    // The new calculator has not opened its window yet; the wait must not start another.
    RunUntil(now + 1s);
    EXPECT_EQ(calculator.starts, 1);
    EXPECT_FALSE(agent.WaitingForRestart());
}

TEST_F(TrayAgentTest, TheAgentServesClicksWhileARestartWaits) {
    calculator.window = CALCULATOR;
    agent.HandleCommand(COMMAND_RESTART, now);
    RunUntil(now + 500ms);
    // The old window is still open, so the click raises it; since that starts nothing, the restart
    // stays pending.
    agent.HandleTrayEvent(TrayEvent::LeftDown);
    EXPECT_EQ(calculator.raised, std::vector<WindowId>{CALCULATOR});
    EXPECT_TRUE(agent.WaitingForRestart());
}

TEST_F(TrayAgentTest, TheHotkeyStartsRaisesOrClosesTheCalculator) {
    // One key has three outcomes, chosen by the window and its focus; the calls run in order on
    // the same fake, so the records add up.
    agent.HandleHotkey();
    EXPECT_EQ(calculator.starts, 1) << "not running: started";

    calculator.window = CALCULATOR;
    agent.HandleHotkey();
    EXPECT_EQ(calculator.raised, std::vector<WindowId>{CALCULATOR}) << "running behind: raised";
    EXPECT_TRUE(calculator.closed.empty());

    calculator.focused = true;
    agent.HandleHotkey();
    EXPECT_EQ(calculator.closed, std::vector<WindowId>{CALCULATOR}) << "in front: closed";
    EXPECT_EQ(calculator.starts, 1);
}

// A modifier may be written in any case, under another name or with spaces around it. A single
// letter is stored in lower case ("C" becomes "c"), while longer key names keep their spelling, as
// "f12" and "F9" show. Keys such as F9 may stand alone, a plain letter may not.
TEST(HotkeyCombinationTest, ParsesWhatPeopleWrite) {
    using Combination = HotkeyCombination;
    struct Case {
        const char* text;
        std::optional<Combination> expected;
    };
    const Case cases[] = {
        {"Ctrl+Alt+C", Combination{Combination::CONTROL | Combination::ALT, "c"}},
        {" control + SHIFT + f12 ", Combination{Combination::CONTROL | Combination::SHIFT, "f12"}},
        {"Super+Space", Combination{Combination::SUPER, "Space"}},
        {"XF86Calculator", Combination{0, "XF86Calculator"}},
        {"F9", Combination{0, "F9"}},
        {"C", std::nullopt},           // would take the letter from every program
        {"Ctrl+", std::nullopt},       // no key
        {"Ctrl+Ctrl+C", std::nullopt}, // repeated modifier
        {"Hyper+C", std::nullopt},     // unknown modifier
        {"Ctrl+Alt", std::nullopt},    // modifiers only
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Combination::Parse(c.text), c.expected) << c.text;
    // Text gives the tidy spelling whatever was typed, which is the form that the configuration
    // test compares.
    EXPECT_EQ(Combination::Parse("ctrl+alt+c")->Text(), "Ctrl+Alt+C");
}

TEST(HotkeyCombinationTest, IsReadFromTheConfigurationWithItsDefault) {
    const std::string path = ::testing::TempDir() + "/hotkey-config.xml";
    std::string error;
    // A missing file is an ordinary case and gives the default combination.
    EXPECT_EQ(ReadHotkeySetting(path + ".missing", error)->Text(), "Ctrl+Alt+C");
    for (const auto& [content, expected] : std::vector<std::pair<std::string, std::string>>{
             {"<Calculator><Hotkey Keys=\"Super+K\"/></Calculator>", "Super+K"},
             {"<Calculator/>", "Ctrl+Alt+C"},
             {"<Calculator><Hotkey Keys=\"Alt+\"/></Calculator>", ""}}) {
        // The temporary stream closes at the end of this statement, so the whole content is on
        // disk before it is read.
        std::ofstream(path) << content;
        error.clear();
        const auto read = ReadHotkeySetting(path, error);
        EXPECT_EQ(read ? read->Text() : "", expected) << content;
        // An error text is set exactly when no combination comes back: "Alt+" has no key and must
        // be reported, not replaced by the default.
        EXPECT_EQ(error.empty(), !expected.empty()) << content;
    }
}

} // namespace
} // namespace orvela::agent
