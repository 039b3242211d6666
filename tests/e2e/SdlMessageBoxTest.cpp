// The SDL backend's message box on a real X server: it shows and takes the
// keyboard as the program's first window, answers to Return, Escape, its
// close button and clicks on its buttons, is borderless with its title
// without a window manager, and keeps the program's other windows from input
// while it runs. The box runs in this thread; a driver thread works it from
// outside with xdotool, xwininfo and a peer program, as a user would.
#include "platform/MessageBoxLayout.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvela {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.substr(0, text.find('\n'));
}

// The window with the keyboard focus, as a decimal id ("" when none).
std::string FocusedWindow() {
    std::string output;
    XSession::Run({"xdotool", "getwindowfocus"}, &output);
    return Trimmed(output);
}

// The shown window titled exactly `title` once it has the keyboard focus,
// within ten seconds; "" if it never does.
std::string WaitForFocusedWindow(const std::string& title) {
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        std::string found;
        XSession::Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &found);
        found = Trimmed(found);
        if (!found.empty() && FocusedWindow() == found)
            return found;
        std::this_thread::sleep_for(50ms);
    }
    return "";
}

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool framed = false; // a window manager's frame is its parent
};

WindowPlace PlaceOf(const std::string& window) {
    std::string text;
    XSession::Run({"xwininfo", "-id", window}, &text);
    WindowPlace place;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto value = [&line] { return std::stoi(line.substr(line.rfind(':') + 1)); };
        if (line.find("Absolute upper-left X:") != std::string::npos)
            place.x = value();
        else if (line.find("Absolute upper-left Y:") != std::string::npos)
            place.y = value();
        else if (line.find("Width:") != std::string::npos)
            place.width = value();
        else if (line.find("Height:") != std::string::npos)
            place.height = value();
    }
    std::string tree;
    XSession::Run({"xwininfo", "-id", window, "-tree"}, &tree);
    place.framed =
        tree.find("Parent window id: ") != std::string::npos &&
        tree.find("(the root window)", tree.find("Parent window id: ")) == std::string::npos;
    return place;
}

// Clicks the box's button `index` of `count`: the buttons are as wide as the
// narrowest button, in a row centred in the band along the bottom.
void ClickButton(const WindowPlace& box, int index, int count) {
    const int width = MessageBoxLayout::MINIMUM_BUTTON_WIDTH;
    const int row = count * width + (count - 1) * MessageBoxLayout::BUTTON_GAP;
    const int x =
        box.x + (box.width - row) / 2 + index * (width + MessageBoxLayout::BUTTON_GAP) + width / 2;
    const int y = box.y + box.height - MessageBoxLayout::BUTTON_BAND_PADDING -
                  MessageBoxLayout::MINIMUM_BUTTON_HEIGHT / 2;
    XSession::Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
    XSession::Run({"xdotool", "click", "1"});
}

class SdlMessageBoxTest : public ::testing::Test {
protected:
    void Start(bool with_window_manager) {
        if (!XSession::ServerAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        session = std::make_unique<XSession>(with_window_manager);
        ASSERT_TRUE(session->Ok()) << session->Error();
        std::string error;
        platform = SdlPlatform::Create(error);
        ASSERT_NE(platform, nullptr) << error;
    }
    void TearDown() override {
        if (driver.joinable())
            driver.join();
        windows.clear();
        platform.reset();
        session.reset();
    }
    // Shows a box while `work` runs in the driver thread with the box's window
    // id (empty when the box never took the focus); the answer. A driver that
    // did not get its answer in ten seconds ends the box with a termination
    // signal, which the box takes as a close.
    MessageBoxResult ShowWhile(const std::string& caption, MessageBoxButtons buttons,
                               const std::function<void(const std::string& box)>& work) {
        answered = false;
        driver = std::thread([this, caption, work] {
            const std::string box = WaitForFocusedWindow(caption);
            EXPECT_FALSE(box.empty()) << "the box \"" << caption << "\" did not take the focus";
            if (!box.empty())
                work(box);
            const auto deadline = Clock::now() + 10s;
            while (!answered && Clock::now() < deadline)
                std::this_thread::sleep_for(20ms);
            if (!answered) {
                ADD_FAILURE() << "the box \"" << caption << "\" was not answered";
                kill(getpid(), SIGTERM);
            }
        });
        const MessageBoxResult answer = platform->ShowMessageBox("Shall the test go on?", caption,
                                                                 buttons, MessageBoxIcon::Question);
        answered = true;
        driver.join();
        return answer;
    }

    std::unique_ptr<XSession> session;
    std::unique_ptr<SdlPlatform> platform;
    std::vector<std::unique_ptr<NativeWindow>> windows;
    std::thread driver;
    std::atomic<bool> answered = false;
};

TEST_F(SdlMessageBoxTest, AnswersKeysItsCloseButtonAndClicksOnItsButtons) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    struct Row {
        const char* caption;
        MessageBoxButtons buttons;
        std::function<void(const std::string& box)> action;
        MessageBoxResult answer;
    };
    auto key = [](const char* name) {
        return [name](const std::string&) { XSession::Run({"xdotool", "key", name}); };
    };
    auto click = [](int index) {
        return [index](const std::string& box) { ClickButton(PlaceOf(box), index, 2); };
    };
    const Row rows[] = {
        // The first box is the program's first window: no X services are open yet.
        {"Return", MessageBoxButtons::YesNo, key("Return"), MessageBoxResult::Yes},
        {"Escape", MessageBoxButtons::YesNo, key("Escape"), MessageBoxResult::No},
        {"Close", MessageBoxButtons::OkCancel, key("alt+F4"), MessageBoxResult::Cancel},
        {"Click No", MessageBoxButtons::YesNo, click(1), MessageBoxResult::No},
        {"Click OK", MessageBoxButtons::OkCancel, click(0), MessageBoxResult::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        const auto start = Clock::now();
        EXPECT_EQ(ShowWhile(row.caption, row.buttons, row.action), row.answer);
        EXPECT_LT(Clock::now() - start, 5s);
    }
}

TEST_F(SdlMessageBoxTest, IsFramedCentredAndAboveTheOthersUnderAWindowManager) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    WindowPlace place;
    std::string state;
    ShowWhile("Placed", MessageBoxButtons::Ok, [&](const std::string& box) {
        place = PlaceOf(box);
        XSession::Run({"xprop", "-id", box, "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE"}, &state);
        XSession::Run({"xdotool", "key", "Return"});
    });
    const Size screen = platform->ScreenSize();
    EXPECT_TRUE(place.framed);
    EXPECT_GE(place.width, MessageBoxLayout::MINIMUM_WIDTH);
    EXPECT_LE(place.width, MessageBoxLayout::MAXIMUM_WIDTH);
    // The frame's title bar pushes the box down a little from the very middle.
    EXPECT_NEAR(place.x + place.width / 2, screen.width / 2, 4);
    EXPECT_NEAR(place.y + place.height / 2, screen.height / 2, 30);
    EXPECT_NE(state.find("_NET_WM_STATE_ABOVE"), std::string::npos) << state;
    EXPECT_NE(state.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << state;
}

TEST_F(SdlMessageBoxTest, WithoutAWindowManagerIsBorderlessAndStillTakesTheKeyboard) {
    Start(false);
    if (HasFatalFailure() || IsSkipped())
        return;
    WindowPlace place;
    const MessageBoxResult answer =
        ShowWhile("Alone", MessageBoxButtons::YesNo, [&](const std::string& box) {
            place = PlaceOf(box);
            XSession::Run({"xdotool", "key", "Return"});
        });
    EXPECT_EQ(answer, MessageBoxResult::Yes);
    EXPECT_FALSE(place.framed);
    const Size screen = platform->ScreenSize();
    EXPECT_NEAR(place.x + place.width / 2, screen.width / 2, 1);
    EXPECT_NEAR(place.y + place.height / 2, screen.height / 2, 1);
}

TEST_F(SdlMessageBoxTest, OtherWindowsArePaintedButGetNoInputAndTheirCloseRequestsWait) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    const Rect bounds = Rect::FromSize(40, 40, 200, 120);
    windows.push_back(platform->CreateNativeWindow({"Main", bounds, WindowKind::TopLevel, false}));
    NativeWindow& main = *windows.back();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bounds.Width()) * bounds.Height() * 3,
                                     0x80);
    struct Seen {
        WindowEventType type;
        bool during_box;
    };
    std::vector<Seen> seen;
    std::atomic<bool> box_open = false;
    main.SetEventHandler([&](const WindowEvent& event) {
        seen.push_back({event.type, box_open});
        if (event.type == WindowEventType::Paint) {
            const Rect area[] = {event.area};
            main.Present({pixels.data(), bounds.Width(), bounds.Height(), bounds.Width() * 3},
                         area);
        }
    });
    main.Show();
    main.SetTimer(1, 30);
    const auto settle = Clock::now() + 300ms;
    while (Clock::now() < settle)
        platform->ProcessPendingEvents();

    main.Invalidate({0, 0, bounds.Width(), bounds.Height()});
    box_open = true;
    const MessageBoxResult answer =
        ShowWhile("Modal", MessageBoxButtons::YesNo, [&](const std::string& box) {
            // A click into the other window takes the focus back to the box.
            XSession::Run({"xdotool", "mousemove", "--sync", "100", "100"});
            XSession::Run({"xdotool", "click", "1"});
            XSession::Run({"xdotool", "key", "a"});
            std::this_thread::sleep_for(200ms);
            EXPECT_EQ(WaitForFocusedWindow("Modal"), box);
            EXPECT_EQ(XSession::Run({ORVELA_E2E_PEER, "close", "Main"}), 0);
            // The end of the session: the box closes first, the program after it.
            kill(getpid(), SIGTERM);
        });
    box_open = false;
    EXPECT_EQ(answer, MessageBoxResult::No);
    const auto after = Clock::now() + 300ms;
    while (Clock::now() < after)
        platform->ProcessPendingEvents();

    auto count = [&](WindowEventType type, bool during_box) {
        int total = 0;
        for (const Seen& event : seen)
            total += event.type == type && event.during_box == during_box;
        return total;
    };
    EXPECT_GE(count(WindowEventType::Paint, true), 1);
    EXPECT_EQ(count(WindowEventType::Timer, true), 0);
    for (WindowEventType input :
         {WindowEventType::MouseDown, WindowEventType::MouseUp, WindowEventType::KeyDown,
          WindowEventType::Character, WindowEventType::CloseRequest})
        EXPECT_EQ(count(input, true), 0) << static_cast<int>(input);
    // The peer's close request and the session's end, both after the box.
    EXPECT_EQ(count(WindowEventType::CloseRequest, false), 2);
    EXPECT_GE(count(WindowEventType::Timer, false), 2);
}

} // namespace
} // namespace orvela
