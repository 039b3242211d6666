// The agent on a desktop whose panel takes StatusNotifierItems: a private
// session bus with a real watcher, the test as the tray host, trayer as the
// XEmbed tray beside it, and the stand-in calculator. The item is checked
// through the bus, as a panel reads it.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "tests/agent/AgentDesktopFixture.h"
#include "tests/agent/PrivateSessionBus.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace orvela::agent::testing {
namespace {

using namespace std::chrono_literals;

class StatusNotifierDesktopTest : public AgentDesktopFixture {
protected:
    void SetUp() override {
        AgentDesktopFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(session->StartTrayHost());
        std::string error;
        bus = PrivateSessionBus::Start(*session, error);
        ASSERT_TRUE(bus) << error;
        ASSERT_TRUE(bus->StartWatcher());
    }

    void TearDown() override {
        bus.reset();
        session.reset();
    }

    // Starts the agent and waits for its window; its item's bus name.
    std::string StartAgentWithItem() {
        agent = StartAgentAndWaitForItsWindow();
        return "org.kde.StatusNotifierItem-" + std::to_string(agent) + "-1";
    }

    bool Registered(const std::string& item) {
        const std::vector<std::string> items = bus->RegisteredItems();
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    std::unique_ptr<PrivateSessionBus> bus;
    pid_t agent = 0;
};

TEST_F(StatusNotifierDesktopTest, TheItemShowsItsPropertiesAndTakesThePlaceOfTheXEmbedIcon) {
    ASSERT_TRUE(bus->RegisterHost());
    const std::string item = StartAgentWithItem();
    ASSERT_TRUE(WaitUntil([&] { return Registered(item); }));

    EXPECT_EQ(bus->ItemText(item, "Id"), "OrvelaAgent");
    EXPECT_EQ(bus->ItemText(item, "Title"), "Orvela Calculator");
    EXPECT_EQ(bus->ItemText(item, "Category"), "ApplicationStatus");
    EXPECT_EQ(bus->ItemText(item, "Status"), "Active");
    EXPECT_EQ(bus->ItemToolTipTitle(item), "Orvela Calculator");
    const std::vector<PrivateSessionBus::Pixmap> pixmaps = bus->ItemPixmaps(item);
    EXPECT_GE(pixmaps.size(), 2u);
    for (const PrivateSessionBus::Pixmap& pixmap : pixmaps) {
        SCOPED_TRACE(pixmap.width);
        EXPECT_GT(pixmap.width, 0);
        EXPECT_EQ(pixmap.width, pixmap.height);
        EXPECT_EQ(pixmap.bytes, static_cast<std::size_t>(pixmap.width * pixmap.height * 4));
    }

    // A host shows the item, so the XEmbed tray does not get the icon as well.
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().empty(); }));
    EXPECT_TRUE(HoldsFor([&] { return session->EmbeddedIcons().empty(); }, 700ms));
}

TEST_F(StatusNotifierDesktopTest, ActivateStartsOrRaisesTheCalculatorAndContextMenuOpensTheMenu) {
    ASSERT_TRUE(bus->RegisterHost());
    const std::string item = StartAgentWithItem();
    ASSERT_TRUE(WaitUntil([&] { return Registered(item); }));

    ASSERT_TRUE(bus->CallItem(item, "Activate", 10, 760));
    ASSERT_TRUE(WaitUntil([&] { return Calculator() != 0; }));
    EXPECT_EQ(session->CalculatorStarts(), 1);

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
    ASSERT_TRUE(bus->CallItem(item, "Activate", 10, 760));
    EXPECT_TRUE(WaitUntil([&] { return session->ActiveWindow() == calculator; }));
    EXPECT_EQ(session->CalculatorStarts(), 1);

    // The agent's own menu opens centred on the point with its bottom there,
    // and works as it does from the XEmbed icon: "Show/Hide" closes the calculator.
    ASSERT_TRUE(bus->CallItem(item, "ContextMenu", 600, 500));
    Window menu = 0;
    ASSERT_TRUE(WaitUntil([&] {
        for (const Window window : session->FindAgentWindows("menu"))
            menu = session->IsShown(window) ? window : 0;
        return menu != 0;
    }));
    const auto [bottom_x, bottom_y] = session->ScreenPoint(menu, 0.5, 1.0);
    EXPECT_NEAR(bottom_x, 600, 3);
    EXPECT_NEAR(bottom_y, 500, 3);
    ASSERT_TRUE(session->PressKeys({"Down", "Return"}));
    EXPECT_TRUE(WaitUntil([&] { return Calculator() == 0; }));
}

TEST_F(StatusNotifierDesktopTest, TheXEmbedIconServesUntilAHostRegistersAndAfterTheWatcherEnds) {
    // A watcher without a host: no panel shows the item, so the XEmbed tray does.
    const std::string item = StartAgentWithItem();
    ASSERT_TRUE(WaitUntil([&] { return Registered(item); }));
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().size() == 1; }));

    ASSERT_TRUE(bus->RegisterHost());
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().empty(); }));

    ASSERT_TRUE(bus->StopWatcher());
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().size() == 1; }));
    EXPECT_TRUE(session->IsRunning(agent));

    // A watcher that starts later gets the item at once.
    ASSERT_TRUE(bus->StartWatcher());
    EXPECT_TRUE(WaitUntil([&] { return Registered(item); }));
    EXPECT_EQ(session->EmbeddedIcons().size(), 1u);
}

TEST_F(StatusNotifierDesktopTest, AnUnreachableBusLeavesTheIconInTheXEmbedTray) {
    bus.reset();
    const std::string missing = "unix:path=" + session->Folder() + "/no-bus-here";
    setenv("DBUS_SESSION_BUS_ADDRESS", missing.c_str(), 1);
    StartAgentWithItem();
    EXPECT_TRUE(WaitUntil([&] { return session->EmbeddedIcons().size() == 1; }));
    EXPECT_TRUE(session->IsRunning(agent));
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace
} // namespace orvela::agent::testing
