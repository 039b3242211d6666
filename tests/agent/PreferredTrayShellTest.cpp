#include "agent/PreferredTrayShell.h"
#include "agent/AgentNotifyIcon.h"
#include "tests/agent/FakeTrayShell.h"

#include <gtest/gtest.h>

namespace orvela::agent {
namespace {

using testing::FakeTrayShell;

// The agent's icon over the two trays; the item fake accepts when a host shows it.
class PreferredTrayShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell.SetEventHandler([this](TrayEvent event) { icon.HandleMessage(event); });
        icon.SetLeftDownHandler([this](unsigned) { ++left_clicks; });
    }

    FakeTrayShell item;
    FakeTrayShell xembed;
    PreferredTrayShell shell{item, xembed};
    AgentNotifyIcon icon{shell};
    int left_clicks = 0;
};

TEST_F(PreferredTrayShellTest, WithoutAHostTheXEmbedTrayHoldsTheIconAndTheItemKeepsTheTip) {
    item.accepts = false;
    EXPECT_TRUE(icon.Create(101, "first"));
    EXPECT_TRUE(icon.SetTip("second"));
    for (const FakeTrayShell* tray : {&item, &xembed}) {
        ASSERT_EQ(tray->requests.size(), 2u);
        EXPECT_EQ(tray->requests[0].kind, "add");
        EXPECT_EQ(tray->requests[1].kind, "modify");
        EXPECT_EQ(tray->requests[1].tip, "second");
    }
}

TEST_F(PreferredTrayShellTest, TheIconMovesBetweenTheTraysAsTheItemsHostComesAndGoes) {
    EXPECT_TRUE(icon.Create(101, "tip"));
    EXPECT_EQ(xembed.Count("add"), 0);
    EXPECT_EQ(xembed.requests.back().kind, "delete");

    // The host goes: the icon is added afresh, into the XEmbed tray, with its tip.
    item.accepts = false;
    shell.OnItemShownChanged();
    EXPECT_EQ(xembed.requests.back().kind, "add");
    EXPECT_EQ(xembed.requests.back().tip, "tip");
    EXPECT_TRUE(icon.Present());

    // A host comes back: the XEmbed icon goes.
    item.accepts = true;
    shell.OnItemShownChanged();
    EXPECT_EQ(xembed.requests.back().kind, "delete");
    EXPECT_EQ(xembed.Count("add"), 1);

    // An icon taken away stays away whatever the host does.
    icon.Destroy();
    const std::size_t requests = xembed.requests.size();
    item.accepts = false;
    shell.OnItemShownChanged();
    EXPECT_EQ(xembed.requests.size(), requests);
    EXPECT_EQ(item.requests.back().kind, "delete");
}

TEST_F(PreferredTrayShellTest, ActivateIsALeftClickAndContextMenuOpensTheMenuAtItsPoint) {
    icon.Create(101, "tip");
    shell.OnItemActivated();
    EXPECT_EQ(left_clicks, 1);

    shell.OnItemContextMenu(300, 200);
    ASSERT_EQ(xembed.requests.back().kind, "menu at");
    EXPECT_EQ(xembed.requests.back().id, 101u);
    EXPECT_EQ(xembed.requests.back().tip, "300,200");

    // A right click on the XEmbed icon still opens the menu at the pointer.
    icon.HandleMessage(TrayEvent::RightUp);
    EXPECT_EQ(xembed.requests.back().kind, "menu");
}

} // namespace
} // namespace orvela::agent
