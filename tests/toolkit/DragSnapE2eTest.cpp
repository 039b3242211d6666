// A panel dragged with the real mouse on a real X server with a window manager
// snaps to the main window's edge and then follows the main window when that is
// dragged. The pointer is moved by xdotool (XTest), as a user would.
#include "platform/sdl/SdlPlatform.h"
#include "tests/e2e/XSession.h"
#include "tests/toolkit/TestWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

// SDL's start-up keeps a D-Bus connection buffer for the process's life; the
// leak checker of sanitizer builds would count it against this test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace orvela {
namespace {

using namespace orvela::testing;
using Clock = std::chrono::steady_clock;

class DragSnapE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XSession::ServerAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        session = std::make_unique<XSession>(true);
        ASSERT_TRUE(session->Ok()) << session->Error();
        std::string error;
        platform = SdlPlatform::Create(error);
        ASSERT_NE(platform, nullptr) << error;
        ResetWindowStates();
        GluePull() = PullCounters{};
        MakeWindowSkin(skin);
        SetToolkitPlatform(platform.get());
    }
    void TearDown() override {
        SkinnedWindow::SetMainWindow(nullptr);
        panel.reset();
        main.reset();
        SetToolkitPlatform(nullptr);
        platform.reset();
        session.reset();
    }
    bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < deadline) {
            platform->ProcessPendingEvents();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void Settle(int milliseconds = 150) {
        PumpUntil([] { return false; }, milliseconds);
    }
    // Where the X server has the window (its top-left), through xdotool.
    Point ServerPosition(const SkinnedWindow& window) {
        std::string output;
        XSession::Run({"xdotool", "getwindowgeometry", std::to_string(window.Native()->Handle())},
                      &output);
        const std::size_t at = output.find("Position: ");
        if (at == std::string::npos)
            return {-99999, -99999};
        std::istringstream numbers(output.substr(at + 10));
        Point position;
        char comma = 0;
        numbers >> position.x >> comma >> position.y;
        return position;
    }
    bool AtOnServer(const SkinnedWindow& window, Point expected) {
        return PumpUntil([&] { return ServerPosition(window) == expected; });
    }
    // Presses at a screen point, moves there in steps and releases.
    void DragWithMouse(Point from, Point to) {
        XSession::Run({"xdotool", "mousemove", std::to_string(from.x), std::to_string(from.y)});
        Settle();
        XSession::Run({"xdotool", "mousedown", "1"});
        Settle();
        constexpr int STEPS = 8;
        for (int step = 1; step <= STEPS; ++step) {
            const int x = from.x + (to.x - from.x) * step / STEPS;
            const int y = from.y + (to.y - from.y) * step / STEPS;
            XSession::Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
            Settle(60);
        }
        Settle();
        XSession::Run({"xdotool", "mouseup", "1"});
        Settle();
    }

    std::unique_ptr<XSession> session;
    std::unique_ptr<SdlPlatform> platform;
    TestSkin skin;
    std::unique_ptr<TestWindow> main;
    std::unique_ptr<TestWindow> panel;
};

TEST_F(DragSnapE2eTest, DraggedPanelSnapsToTheMainWindowAndFollowsIt) {
    main = MakeMainWindow();
    ASSERT_TRUE(main->IsInitialised());
    main->ShowPanel(); // (100, 100), 320 x 52
    panel = MakeKeyboardWindow();
    panel->ShowPanel();
    panel->Resize(600, 500, 320, 148, false);
    main->Glue().glued = false;
    panel->Glue().glued = false;
    ASSERT_TRUE(AtOnServer(*main, {100, 100}));
    ASSERT_TRUE(AtOnServer(*panel, {600, 500}));

    // Drop the panel's top-left 6 pixels right of and 4 below the main window's top-right.
    DragWithMouse({650, 560}, {650 + (426 - 600), 560 + (104 - 500)});
    EXPECT_EQ(panel->WindowRect().left, 420);
    EXPECT_EQ(panel->WindowRect().top, 100);
    EXPECT_TRUE(panel->Glue().glued);
    EXPECT_TRUE(panel->Glue().resize_x);
    EXPECT_TRUE(AtOnServer(*panel, {420, 100}))
        << "at " << ServerPosition(*panel).x << "," << ServerPosition(*panel).y;

    DragWithMouse({200, 125}, {260, 165});
    EXPECT_EQ(main->WindowRect().left, 160);
    EXPECT_EQ(main->WindowRect().top, 140);
    EXPECT_EQ(panel->WindowRect().left, 480);
    EXPECT_EQ(panel->WindowRect().top, 140);
    EXPECT_TRUE(AtOnServer(*main, {160, 140}));
    EXPECT_TRUE(AtOnServer(*panel, {480, 140}))
        << "at " << ServerPosition(*panel).x << "," << ServerPosition(*panel).y;
}

} // namespace
} // namespace orvela
