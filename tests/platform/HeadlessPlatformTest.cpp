/*
 * Drives the headless platform through its public calls and checks what its windows report back.
 * The fixture holds one platform and one event log. A test opens windows, which hook themselves to
 * the log, makes input or moves the virtual clock, and compares the short lines that have
 * gathered. Nothing here waits for real time: timers and double clicks depend on how far a test
 * advances the clock. Posted commands and paint requests stay queued until pending events are
 * processed, so that call has to come before the comparison. The two-program tests instead put two
 * platforms on one shared desktop.
 */
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace orvela {
namespace {

// Records every event of a window as one short line.
struct EventLog {
    std::vector<std::string> lines;
    // The returned handler keeps a copy of the name but only a pointer to this log, so the log
    // must stay in place for as long as a window can still call it.
    WindowEventHandler Handler(const std::string& name) {
        return [this, name](const WindowEvent& event) {
            lines.push_back(name + " " + Describe(event));
        };
    }
    static std::string Describe(const WindowEvent& event) {
        std::ostringstream text;
        switch (event.type) {
        case WindowEventType::MouseDown:
            text << "down " << event.position.x << "," << event.position.y;
            break;
        case WindowEventType::MouseUp:
            text << "up " << event.position.x << "," << event.position.y;
            break;
        case WindowEventType::MouseMove:
            text << "move " << event.position.x << "," << event.position.y;
            break;
        case WindowEventType::DoubleClick:
            text << "double " << event.position.x << "," << event.position.y;
            break;
        case WindowEventType::MouseWheel:
            text << "wheel " << event.wheel_delta;
            break;
        case WindowEventType::KeyDown:
            text << "keydown " << event.key_code;
            break;
        case WindowEventType::KeyUp:
            text << "keyup " << event.key_code;
            break;
        case WindowEventType::Character:
            // Printed as a number so that control characters stay readable: Ctrl+C gives "char 3"
            // instead of an invisible byte.
            text << "char " << static_cast<int>(event.character);
            break;
        case WindowEventType::Activate:
            text << "activate";
            break;
        case WindowEventType::Deactivate:
            text << "deactivate";
            break;
        case WindowEventType::CloseRequest:
            text << "close";
            break;
        case WindowEventType::Paint:
            text << "paint " << event.area.left << "," << event.area.top << "," << event.area.right
                 << "," << event.area.bottom;
            break;
        case WindowEventType::Timer:
            text << "timer " << event.timer_id;
            break;
        case WindowEventType::Command:
            text << "command " << event.command_code;
            break;
        }
        // The suffix appears only for a non-zero mask, so lines for plain input stay short. A
        // press with Shift ends in " mod 1", one with Control in " mod 2".
        if (event.modifiers)
            text << " mod " << event.modifiers;
        return text.str();
    }
    // Hands out the gathered lines and leaves the log empty, so each call covers just the events
    // since the one before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // Returns a window that is shown and settled. The events of opening, such as the activation
    // and first paint, are delivered and then dropped, so a test's first Take holds only what the
    // test itself caused. That also drops what an already open window logged when this one took
    // the activation from it.
    std::unique_ptr<NativeWindow> Open(const std::string& title, Rect bounds,
                                       WindowKind kind = WindowKind::TopLevel) {
        auto window = platform.CreateNativeWindow({title, bounds, kind, false});
        window->SetEventHandler(log.Handler(title));
        window->Show();
        platform.ProcessPendingEvents();
        log.Take();
        return window;
    }
    HeadlessPlatform platform;
    EventLog log;
};

// Timer A is due at 30, 60 and 90, timer B at 45 and 90. The two advances, 29 and 66, end at 95,
// so both partial intervals and several deadlines within one call are covered.
TEST_F(HeadlessPlatformTest, TimersFireInTimeOrderOnTheVirtualClock) {
    auto a = Open("A", Rect::FromSize(0, 0, 10, 10));
    auto b = Open("B", Rect::FromSize(20, 0, 10, 10));
    std::vector<std::uint64_t> tick_times;
    // Replaces the logging handler of A, so from here the log holds lines of B alone. Reading the
    // clock inside the handler shows that it stands at the deadline during delivery: a jump
    // straight to the end would record 95 three times.
    a->SetEventHandler([&](const WindowEvent& event) {
        if (event.type == WindowEventType::Timer)
            tick_times.push_back(platform.TickCount());
    });
    a->SetTimer(1, 30);
    b->SetTimer(7, 45);
    // One short of the first deadline, so nothing may fire yet.
    platform.AdvanceTime(29);
    EXPECT_TRUE(tick_times.empty());
    platform.AdvanceTime(66);
    EXPECT_EQ(tick_times, (std::vector<std::uint64_t>{30, 60, 90}));
    EXPECT_EQ(log.Take(), (Lines{"B timer 7", "B timer 7"}));
    EXPECT_EQ(platform.TickCount(), 95u);
    a->KillTimer(1);
    b->SetTimer(7, 10); // restarting counts from now
    // B was restarted at 95 with an interval of 10, so it fires at 105 and 115. The second
    // deadline equals the end of the advance, which shows that the end is included. A was killed
    // and stays at three ticks.
    platform.AdvanceTime(20);
    EXPECT_EQ(tick_times.size(), 3u);
    EXPECT_EQ(log.Take(), (Lines{"B timer 7", "B timer 7"}));
}

// A resting timer fires at its deadline, or not at all, until input of any
// window brings every resting timer of the program back to its interval.
TEST_F(HeadlessPlatformTest, RestingTimersWakeAtTheirDeadlineOrWithInput) {
    auto a = Open("A", Rect::FromSize(0, 0, 10, 10));
    auto b = Open("B", Rect::FromSize(20, 0, 10, 10));
    a->SetTimer(1, 30);
    b->SetTimer(2, 30);
    // The second argument is the delay until the deadline, counted from now. A negative value, as
    // for B, means no deadline at all.
    a->RestTimer(1, 500);
    b->RestTimer(2, -1);
    platform.AdvanceTime(499);
    EXPECT_EQ(log.Take(), Lines{});
    // The clock goes from 499 to 530: A fires at its deadline 500 and, being awake again, once
    // more at 530. B has no deadline and stays silent.
    platform.AdvanceTime(31);
    EXPECT_EQ(log.Take(), (Lines{"A timer 1", "A timer 1"})); // at 500, then its interval
    // Rests A again at 530, so its deadline is 10530, and the 5000 that follow do not reach it.
    a->RestTimer(1, 10000);
    platform.AdvanceTime(5000);
    EXPECT_EQ(log.Take(), Lines{});
    // The cast is needed because TimerRests is asked of the headless class, while Open returns the
    // general window type.
    EXPECT_TRUE(static_cast<HeadlessWindow*>(b.get())->TimerRests(2));
    platform.KeyPress('A'); // reaches A only, wakes B too
    // Drops the lines of the key press itself, so the next comparison sees timers only.
    log.Take();
    EXPECT_FALSE(static_cast<HeadlessWindow*>(b.get())->TimerRests(2));
    // Both timers count a full interval from the moment of waking, so each fires exactly once
    // within these 30.
    platform.AdvanceTime(30);
    EXPECT_EQ(log.Take(), (Lines{"A timer 1", "B timer 2"}));
}

// Right and bottom edges are exclusive. The rectangle {1,1,3,2} therefore covers columns 1 and 2
// of row 1, and the second one covers only the pixel (3,2).
TEST_F(HeadlessPlatformTest, PresentCopiesOnlyTheGivenRectangles) {
    auto window = Open("W", Rect::FromSize(100, 100, 4, 3));
    std::vector<std::uint8_t> buffer(4 * 3 * 3);
    for (size_t i = 0; i < buffer.size(); i += 3)
        StoreColour(&buffer[i], 0xAABBCC);
    // The second rectangle reaches beyond the 4 by 3 buffer on purpose. It has to be cut to
    // {3,2,4,3} before copying, and the record of presented rectangles holds the cut form.
    const Rect rects[] = {{1, 1, 3, 2}, {3, 2, 9, 9}};
    // The last number is the length of a row in bytes: 4 pixels of 3 bytes, without padding.
    window->Present({buffer.data(), 4, 3, 12}, rects);
    auto& headless = *platform.WindowTitled("W");
    // An x marks a pixel that must have been copied; a dot marks one that must still be zero
    // although the buffer has colour there.
    const char* expected[] = {"....", ".xx.", "...x"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(headless.Pixel(x, y), expected[y][x] == 'x' ? 0xAABBCCu : 0u)
                << x << "," << y;
    EXPECT_EQ(headless.PresentedRects(), (std::vector<Rect>{{1, 1, 3, 2}, {3, 2, 4, 3}}));
}

TEST_F(HeadlessPlatformTest, EnvironmentSwitchDumpsPresentedFramesAsPng) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::string folder = ::testing::TempDir() + "orvela-dump-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    setenv("ORVELA_HEADLESS_DUMP", folder.c_str(), 1);
    auto window = Open("W", Rect::FromSize(0, 0, 2, 2));
    std::vector<std::uint8_t> buffer(2 * 2 * 3, 0x80);
    const Rect all[] = {{0, 0, 2, 2}};
    window->Present({buffer.data(), 2, 2, 6}, all);
    // The environment belongs to the whole process, so the switch is taken back before later tests
    // present frames of their own.
    unsetenv("ORVELA_HEADLESS_DUMP");
    // The file name is made of the window handle and the number of the frame, which begins at 1.
    const std::string file = folder + "/" + std::to_string(window->Handle()) + "-1.png";
    std::ifstream png(file, std::ios::binary);
    // Starts as zeros, so a file that could not be opened fails the comparison below instead of
    // reading undefined bytes. The letters PNG are bytes 1 to 3 of a PNG signature; byte 0 is not
    // text.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << file;
    std::filesystem::remove_all(folder);
}

TEST_F(HeadlessPlatformTest, MouseGoesToTheWindowUnderItOrToTheCapture) {
    auto back = Open("Back", Rect::FromSize(0, 0, 100, 100));
    auto front = Open("Front", Rect::FromSize(50, 50, 100, 100));
    // Moves are given in desktop coordinates and reported relative to the window: {60,60} lies
    // over both windows, goes to Front, which was opened later, and arrives as 10,10.
    platform.MouseMoveTo({60, 60});
    platform.MouseMoveTo({10, 10});
    platform.MouseMoveTo({500, 500}); // over no window
    EXPECT_EQ(log.Take(), (Lines{"Front move 10,10", "Back move 10,10"}));

    // Here the point is relative to the window passed in. The press also activates that window,
    // and both activation events come before the button event.
    platform.MouseDown(*back, {5, 6}, MouseButton::Left, MODIFIER_SHIFT);
    EXPECT_EQ(log.Take(), (Lines{"Front deactivate", "Back activate", "Back down 5,6 mod 1"}));
    back->CaptureMouse();
    platform.MouseMoveTo({300, 20}); // now above nothing, and Back was raised over Front
    platform.MouseUpAt({300, 20}, MouseButton::Left);
    // Without the capture the same spot lies over no window, so the move that follows adds no
    // third line.
    back->ReleaseMouse();
    platform.MouseMoveTo({300, 20});
    EXPECT_EQ(log.Take(), (Lines{"Back move 300,20", "Back up 300,20"}));
    EXPECT_TRUE(back->IsActive());
    EXPECT_FALSE(front->IsActive());
}

// The presses fall at 0, 200, 300 and 900. The second is close enough in time and place to be a
// double click, which replaces its down event while the up event stays. The exact limits of time
// and distance are not pinned here.
TEST_F(HeadlessPlatformTest, SecondQuickPressIsADoubleClick) {
    auto window = Open("W", Rect::FromSize(0, 0, 50, 50));
    platform.Click(*window, {10, 10});
    platform.AdvanceTime(200);
    platform.Click(*window, {12, 11});
    platform.AdvanceTime(100);
    platform.Click(*window, {12, 11}); // a third press starts over
    platform.AdvanceTime(600);
    platform.Click(*window, {12, 11}); // too late
    EXPECT_EQ(log.Take(), (Lines{"W down 10,10", "W up 10,10", "W double 12,11", "W up 12,11",
                                 "W down 12,11", "W up 12,11", "W down 12,11", "W up 12,11"}));
}

// A key press gives a key-down, a character if the key has one, and a key-up. The key code stays
// the same whatever the modifiers: A is 65 throughout, while its character is 97 alone and 65 with
// Shift. Control turns C into 67 - 64 = 3, and F1 has no character. Typed text is turned into keys
// as well, so the full stop arrives as key 190 with character 46.
TEST_F(HeadlessPlatformTest, KeyboardGoesToTheActiveWindow) {
    auto first = Open("First", Rect::FromSize(0, 0, 50, 50));
    auto popup = Open("Popup", Rect::FromSize(0, 0, 20, 20), WindowKind::Popup);
    EXPECT_TRUE(first->IsActive()); // popups do not take the activation
    platform.KeyPress('A');
    platform.KeyPress('A', MODIFIER_SHIFT);
    platform.KeyPress('C', MODIFIER_CONTROL);
    platform.KeyPress(KeyCode::F1);
    platform.TypeText("1.");
    EXPECT_EQ(log.Take(),
              (Lines{"First keydown 65", "First char 97", "First keyup 65",
                     "First keydown 65 mod 1", "First char 65 mod 1", "First keyup 65 mod 1",
                     "First keydown 67 mod 2", "First char 3 mod 2", "First keyup 67 mod 2",
                     "First keydown 112", "First keyup 112", "First keydown 49", "First char 49",
                     "First keyup 49", "First keydown 190", "First char 46", "First keyup 190"}));
    // Hiding the active window leaves no window active, since the popup does not step in. The key
    // press after it reaches nobody.
    first->Hide();
    platform.KeyPress('B');
    EXPECT_EQ(log.Take(), (Lines{"First deactivate"}));
}

TEST_F(HeadlessPlatformTest, TopmostWindowsStayAbove) {
    auto pinned = Open("Pinned", Rect::FromSize(0, 0, 50, 50));
    pinned->SetTopmost(true);
    // Opened later on the same spot, so it would cover the first window if that one were not
    // topmost.
    auto normal = Open("Normal", Rect::FromSize(0, 0, 50, 50));
    EXPECT_EQ(platform.Desktop().WindowAt({5, 5}), platform.WindowTitled("Pinned"));
    pinned->SetTopmost(false);
    // With the flag gone, the ordinary order counts again and this window can be raised above the
    // other.
    normal->BringToFront();
    EXPECT_EQ(platform.Desktop().WindowAt({5, 5}), platform.WindowTitled("Normal"));
}

TEST_F(HeadlessPlatformTest, IconIsKeptForTestsAndAnInvalidOneIsIgnored) {
    auto window = Open("W", Rect::FromSize(0, 0, 10, 10));
    auto& headless = *platform.WindowTitled("W");
    EXPECT_FALSE(headless.Icon().IsValid());
    const IconPicture icon{2, 1, {0xFF102030, 0x00000000}};
    window->SetIcon(icon);
    // Two by two needs four pixels and only three are given. Neither this icon nor the empty one
    // below may replace or clear the valid one.
    window->SetIcon(IconPicture{2, 2, {1, 2, 3}});
    window->SetIcon(IconPicture{});
    EXPECT_EQ(headless.Icon().width, 2);
    EXPECT_EQ(headless.Icon().height, 1);
    EXPECT_EQ(headless.Icon().argb, icon.argb);
}

// Requests wait until pending events are processed and are then delivered as one rectangle around
// them all: {1,1,5,5} and {10,2,20,4} become 1,1,20,5. A change of size asks for the whole new
// area by itself.
TEST_F(HeadlessPlatformTest, PaintRequestsMergeAndFollowResizes) {
    auto window = Open("W", Rect::FromSize(0, 0, 50, 50));
    window->Invalidate({1, 1, 5, 5});
    window->Invalidate({10, 2, 20, 4});
    window->Invalidate({60, 60, 70, 70}); // outside: nothing
    platform.ProcessPendingEvents();
    window->SetBounds(Rect::FromSize(5, 5, 50, 50)); // a move alone paints nothing
    // Processed separately from the resize, so that a paint caused by the move would show as a
    // line of its own.
    platform.ProcessPendingEvents();
    window->SetBounds(Rect::FromSize(5, 5, 60, 40));
    platform.ProcessPendingEvents();
    EXPECT_EQ(log.Take(), (Lines{"W paint 1,1,20,5", "W paint 0,0,60,40"}));
    EXPECT_EQ(platform.WindowTitled("W")->Picture().width, 60);
}

TEST_F(HeadlessPlatformTest, MessageBoxesAreRecordedAndAnsweredFromTheQueue) {
    // The queued answer serves the first box only. The second finds the queue empty and gets Ok,
    // and both are recorded in the order shown.
    platform.QueueMessageBoxAnswer(MessageBoxResult::No);
    EXPECT_EQ(platform.ShowMessageBox("Replace?", "Question", MessageBoxButtons::YesNo,
                                      MessageBoxIcon::Question),
              MessageBoxResult::No);
    EXPECT_EQ(platform.ShowMessageBox("File x not found. Please reinstall.", "Error",
                                      MessageBoxButtons::Ok, MessageBoxIcon::Error),
              MessageBoxResult::Ok);
    ASSERT_EQ(platform.MessageBoxes().size(), 2u);
    EXPECT_EQ(platform.MessageBoxes()[1].text, "File x not found. Please reinstall.");
    EXPECT_EQ(platform.MessageBoxes()[1].caption, "Error");
}

// Tick 1 runs in the outer loop, and tick 2 starts an inner loop from within its handler. Ticks 3
// and 4 are delivered by that inner loop until code 7 ends it. Tick 5 is back in the outer loop
// and ends it with 9.
TEST_F(HeadlessPlatformTest, EventLoopsNestAndEndWithTheirCode) {
    auto window = Open("W", Rect::FromSize(0, 0, 50, 50));
    window->SetTimer(1, 30);
    int ticks = 0;
    int inner_result = 0;
    window->SetEventHandler([&](const WindowEvent& event) {
        if (event.type != WindowEventType::Timer)
            return;
        // The copy matters because the counter moves on during the nested loop. When that loop
        // returns inside tick 2 the counter is already 4, and testing it directly would quit the
        // outer loop with 7 as well.
        const int tick = ++ticks;
        if (tick == 2)
            inner_result = platform.RunEventLoop(); // a modal run inside the outer one
        if (tick == 4)
            platform.QuitEventLoop(7);
        if (tick == 5)
            platform.QuitEventLoop(9);
    });
    // The idle handler is what moves the clock, one timer interval at a time. Five ticks need 150,
    // so the limit of 10000 only bounds a run in which quitting fails.
    platform.SetIdleHandler([&] {
        platform.AdvanceTime(30);
        return platform.TickCount() < 10000;
    });
    EXPECT_EQ(platform.RunEventLoop(), 9);
    EXPECT_EQ(inner_result, 7);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(platform.LoopDepth(), 0);
    // The window's timer is still set, but without an idle handler nothing advances the clock to
    // its deadline.
    platform.SetIdleHandler(nullptr);
    EXPECT_EQ(platform.RunEventLoop(), -1); // nothing can happen any more: no hang
}

TEST_F(HeadlessPlatformTest, AWindowMayDestroyItselfInItsHandler) {
    auto window = Open("W", Rect::FromSize(0, 0, 50, 50));
    int events = 0;
    // Set after Open, so the events of opening are not counted. The handler touches nothing after
    // the reset, and the platform has to return from the delivery with the window already gone.
    // The later release must find no window, which keeps the count at 1.
    window->SetEventHandler([&](const WindowEvent&) {
        ++events;
        window.reset();
    });
    platform.MouseDownAt({1, 1}, MouseButton::Left);
    platform.MouseUpAt({1, 1}, MouseButton::Left);
    platform.ProcessPendingEvents();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(platform.WindowTitled("W"), nullptr);
}

// Two programs on one desktop, as the calculator and its agent are.
TEST(HeadlessTwoProgramsTest, FindPostAndRaiseAcrossPrograms) {
    // The shared desktop is what lets one platform find the other's windows by title, post to them
    // and see the same clipboard.
    auto desktop = std::make_shared<HeadlessDesktop>();
    HeadlessPlatform calculator(desktop);
    HeadlessPlatform agent(desktop);
    EventLog log;
    auto main_window =
        calculator.CreateNativeWindow({"Orvela Calculator", Rect::FromSize(10, 10, 80, 40)});
    main_window->SetEventHandler(log.Handler("calc"));
    auto agent_window =
        agent.CreateNativeWindow({"Orvela CalculatorAgent", Rect::FromSize(0, 0, 5, 5)});
    // Neither window is shown, so both are still hidden when they are looked up and posted to.
    agent_window->SetEventHandler(log.Handler("agent"));

    // Hidden windows are found too, by the exact title only.
    EXPECT_EQ(agent.FindTopLevelWindow("Orvela Calculator"), main_window->Handle());
    EXPECT_EQ(agent.FindTopLevelWindow("Orvela calculator"), 0u);
    EXPECT_EQ(agent.FindTopLevelWindow("Orvela"), 0u);

    EXPECT_TRUE(calculator.PostCommand(calculator.FindTopLevelWindow("Orvela CalculatorAgent"), 2));
    EXPECT_TRUE(agent.PostCloseRequest(main_window->Handle()));
    EXPECT_TRUE(log.Take().empty()); // posted, not sent: each program delivers its own
    desktop->ProcessPendingEvents();
    // The order follows the programs, not the posting: the command was posted first, yet the
    // calculator's close request is delivered before it.
    EXPECT_EQ(log.Take(), (Lines{"calc close", "agent command 2"}));

    // Raising works from the other program and does more than change the order: the window was
    // hidden and is now visible and active.
    EXPECT_TRUE(agent.BringToFront(main_window->Handle()));
    EXPECT_TRUE(main_window->IsVisible());
    EXPECT_TRUE(main_window->IsActive());

    calculator.SetClipboardText("12.5");
    EXPECT_EQ(agent.ClipboardText(), "12.5");

    // The handle is kept as a plain value, because it has to outlive its window. With the window
    // gone, the three calls below report failure for it.
    const WindowHandle gone = main_window->Handle();
    main_window.reset();
    EXPECT_EQ(agent.FindTopLevelWindow("Orvela Calculator"), 0u);
    EXPECT_FALSE(agent.PostCommand(gone, 2));
    EXPECT_FALSE(agent.PostCloseRequest(gone));
    EXPECT_FALSE(agent.BringToFront(gone));
}

TEST(HeadlessTwoProgramsTest, InstanceLockKeepsASecondProgramOut) {
    auto desktop = std::make_shared<HeadlessDesktop>();
    HeadlessPlatform first(desktop);
    HeadlessPlatform second(desktop);
    // The lock lasts as long as the returned object, and a null result means that the name is
    // taken.
    auto held = first.TryLockInstance("OrvelaDesk");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(second.TryLockInstance("OrvelaDesk"), nullptr);
    // Another name is independent of the first. The object returned here is a temporary, so this
    // lock ends with the statement.
    EXPECT_NE(second.TryLockInstance("OrvelaAgent"), nullptr);
    held.reset();
    EXPECT_NE(second.TryLockInstance("OrvelaDesk"), nullptr);
}

TEST(HeadlessTwoProgramsTest, StartProgramCanStartASecondProgram) {
    auto desktop = std::make_shared<HeadlessDesktop>();
    HeadlessPlatform calculator(desktop);
    std::unique_ptr<HeadlessPlatform> agent;
    // The starter decides what StartProgram returns. For the known name it creates the second
    // platform on the same desktop; for the other it declines.
    calculator.SetProgramStarter([&](const RecordedStart& start) {
        if (start.program != "OrvelaAgent")
            return false;
        agent = std::make_unique<HeadlessPlatform>(desktop);
        return true;
    });
    EXPECT_TRUE(calculator.StartProgram("OrvelaAgent", {}));
    EXPECT_FALSE(calculator.StartProgram("Missing", {"--x"}));
    EXPECT_NE(agent, nullptr);
    // Refused starts are recorded too, with their arguments, so the list has two entries although
    // just one program came up.
    ASSERT_EQ(calculator.StartedPrograms().size(), 2u);
    EXPECT_EQ(calculator.StartedPrograms()[1].arguments, std::vector<std::string>{"--x"});
    EXPECT_TRUE(calculator.OpenDocument("help.html"));
    // Opened documents have a list of their own, in which the program field holds the document's
    // name.
    EXPECT_EQ(calculator.OpenedDocuments().at(0).program, "help.html");
}

} // namespace
} // namespace orvela
