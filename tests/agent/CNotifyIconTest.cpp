/*
 * Checks the tray icon classes against a fake shell that records add, modify, delete and menu
 * requests and accepts or refuses them as the test says. The first tests follow the base icon
 * through creation, tip changes, a restarted tray, destruction and the right-click menu; the last
 * two cover the mouse callbacks of the derived icon. Tests drive an icon through its methods and
 * HandleMessage, then read the recorded requests and the icon's own state.
 */
#include "agent/CNotifyIcon.h"
#include "agent/AgentNotifyIcon.h"
#include "tests/agent/FakeTrayShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvela::agent {
namespace {

using testing::FakeTrayShell;

// Without a tip argument, Create uses the string resource's text. A refusal is reported by the
// result and by Present, yet the menu id is kept, so the icon can be added later.
TEST(CNotifyIconTest, CreateAddsWithTheTipOfTheStringResourceAndTakesTheTraysAnswer) {
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "tray accepts" : "tray refuses");
        FakeTrayShell shell;
        shell.accepts = accepts;
        CNotifyIcon icon(shell);
        EXPECT_EQ(icon.Create(101), accepts);
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0].kind, "add");
        EXPECT_EQ(shell.requests[0].id, 101u);
        EXPECT_EQ(shell.requests[0].tip, "Default TipText");
        EXPECT_EQ(icon.MenuId(), 101u);
        EXPECT_EQ(icon.Present(), accepts);
    }
}

// A refused icon is not held by the tray, so changing its tip must send another add; modify is
// right after an add has succeeded. Here "second" is refused, "third" is the add that succeeds and
// "fourth" is the first modify.
TEST(CNotifyIconTest, ModifyAddsAgainUntilTheTrayHoldsTheIcon) {
    FakeTrayShell shell;
    shell.accepts = false;
    CNotifyIcon icon(shell);
    icon.Create(101, "first");
    EXPECT_FALSE(icon.SetTip("second"));
    EXPECT_EQ(shell.requests.back().kind, "add");
    shell.accepts = true;
    EXPECT_TRUE(icon.SetTip("third"));
    EXPECT_EQ(shell.requests.back().kind, "add");
    EXPECT_TRUE(icon.SetTip("fourth"));
    EXPECT_EQ(shell.requests.back().kind, "modify");
    EXPECT_EQ(shell.requests.back().tip, "fourth");
    EXPECT_EQ(icon.Tip(), "fourth");
}

// Two limits apply separately: a 300-character tip is stored as 255 characters and sent as 63,
// while one of 64 is stored whole and loses its last character in the request.
TEST(CNotifyIconTest, TheTrayGetsAtMost63CharactersAndTheIconKeeps255) {
    struct Row {
        std::size_t length;
        std::size_t shown;
        std::size_t kept;
    };
    for (const Row row : std::vector<Row>{{0, 0, 0}, {63, 63, 63}, {64, 63, 64}, {300, 63, 255}}) {
        SCOPED_TRACE(row.length);
        FakeTrayShell shell;
        CNotifyIcon icon(shell);
        icon.Create(101, std::string(row.length, 'x'));
        EXPECT_EQ(shell.requests.back().tip.size(), row.shown);
        EXPECT_EQ(icon.Tip().size(), row.kept);
    }
}

// A new tray host knows nothing of earlier icons, so the add is repeated even if the icon was
// present. The fake records refused requests as well, which is why the count is 2 in both rows.
TEST(CNotifyIconTest, ANewTrayHostGetsTheIconAgainPresentOrNot) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "present" : "absent");
        FakeTrayShell shell;
        shell.accepts = present;
        CNotifyIcon icon(shell);
        icon.Create(101, "Orvela Calculator");
        shell.accepts = true;
        icon.HandleMessage(TrayEvent::TaskbarCreated);
        ASSERT_EQ(shell.Count("add"), 2);
        EXPECT_EQ(shell.requests.back().tip, "Orvela Calculator");
        EXPECT_TRUE(icon.Present());
    }
}

// Destroy is final: a later tray restart, click or tip change must send nothing.
TEST(CNotifyIconTest, ADestroyedIconIsDeletedOnceAndNeverComesBack) {
    FakeTrayShell shell;
    {
        // The inner scope runs the icon's destructor before the counts are read, proving that it
        // does not send a second delete.
        CNotifyIcon icon(shell);
        icon.Create(101);
        icon.Destroy();
        EXPECT_FALSE(icon.Present());
        icon.HandleMessage(TrayEvent::TaskbarCreated);
        icon.HandleMessage(TrayEvent::RightUp);
        EXPECT_FALSE(icon.SetTip("late"));
    }
    EXPECT_EQ(shell.Count("add"), 1);
    EXPECT_EQ(shell.Count("delete"), 1);
    EXPECT_EQ(shell.Count("menu"), 0);
}

// The menu belongs to the button's release, not its press. Once a handler is set it gets the
// icon's id and the menu count stays at 1.
TEST(CNotifyIconTest, RightButtonReleasePopsUpTheMenuUnlessAHandlerReplacesIt) {
    FakeTrayShell shell;
    CNotifyIcon icon(shell);
    icon.Create(101);
    icon.HandleMessage(TrayEvent::RightDown);
    EXPECT_EQ(shell.Count("menu"), 0);
    icon.HandleMessage(TrayEvent::RightUp);
    ASSERT_EQ(shell.Count("menu"), 1);
    EXPECT_EQ(shell.requests.back().id, 101u);

    unsigned handled_id = 0;
    icon.SetRightClickHandler([&](unsigned id) { handled_id = id; });
    icon.HandleMessage(TrayEvent::RightUp);
    EXPECT_EQ(shell.Count("menu"), 1);
    EXPECT_EQ(handled_id, 101u);
}

TEST(AgentNotifyIconTest, EachMouseEventReachesItsOwnCallback) {
    // An empty name marks an event that must reach none of the six callbacks: the right release
    // belongs to the menu and TaskbarCreated to the re-adding of the icon.
    const std::vector<std::pair<TrayEvent, std::string>> rows{
        {TrayEvent::MouseMove, "move"},
        {TrayEvent::LeftDown, "left down"},
        {TrayEvent::LeftUp, "left up"},
        {TrayEvent::LeftDoubleClick, "left double"},
        {TrayEvent::RightDown, "right down"},
        {TrayEvent::RightDoubleClick, "right double"},
        {TrayEvent::RightUp, ""},
        {TrayEvent::TaskbarCreated, ""},
    };
    for (const auto& [event, expected] : rows) {
        SCOPED_TRACE(expected);
        FakeTrayShell shell;
        AgentNotifyIcon icon(shell);
        icon.Create(101);
        std::vector<std::string> calls;
        // The returned callback outlives this call's parameter, so it copies the name but refers
        // to the shared list.
        auto record = [&](std::string name) {
            return [&calls, name](unsigned id) {
                EXPECT_EQ(id, 101u);
                calls.push_back(name);
            };
        };
        icon.SetMouseMoveHandler(record("move"));
        icon.SetLeftDownHandler(record("left down"));
        icon.SetLeftUpHandler(record("left up"));
        icon.SetLeftDoubleClickHandler(record("left double"));
        icon.SetRightDownHandler(record("right down"));
        icon.SetRightDoubleClickHandler(record("right double"));
        icon.HandleMessage(event);
        EXPECT_EQ(calls, expected.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{expected});
    }
}

TEST(AgentNotifyIconTest, EventsWithoutACallbackAreIgnored) {
    FakeTrayShell shell;
    AgentNotifyIcon icon(shell);
    icon.Create(101);
    icon.HandleMessage(TrayEvent::LeftDown);
    icon.HandleMessage(TrayEvent::MouseMove);
    // The single request is the add made by Create.
    EXPECT_EQ(shell.requests.size(), 1u);
}

} // namespace
} // namespace orvela::agent
