// The SDL/X11 backend on a real X server: exact placement and pixels, input
// injected from outside, the pointer's position, the clipboard shared with
// another X program, the services between two processes, the single-instance
// lock, timers that share their wake-ups, termination signals as close
// requests, and window icons.
#include "platform/sdl/SdlPlatform.h"
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvela {
namespace {

using Clock = std::chrono::steady_clock;

// Fixture that gives a test an X session of its own and looks at the backend from two sides. The
// platform's windows write what they receive into `events`, while `display` is a separate Xlib
// connection that sees the screen as another program would. Nothing is dispatched in the
// background: events arrive while a test pumps the platform or runs its loop.
class SdlBackendTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT in here leaves this function but not the calling test. That is why
    // the tests check HasFatalFailure() and IsSkipped() right after the call, before they use the
    // platform or the display.
    void Start(bool with_window_manager) {
        if (!XSession::ServerAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        session = std::make_unique<XSession>(with_window_manager);
        ASSERT_TRUE(session->Ok()) << session->Error();
        std::string error;
        platform = SdlPlatform::Create(error);
        ASSERT_NE(platform, nullptr) << error;
        display = XOpenDisplay(session->DisplayName().c_str());
        ASSERT_NE(display, nullptr);
    }
    // Tears down in reverse order of creation: windows before the platform that made them, and
    // both X connections before the session whose server they talk to. It also runs after a
    // skipped or half-finished Start, so members may still be null.
    void TearDown() override {
        windows.clear();
        platform.reset();
        if (display != nullptr)
            XCloseDisplay(display);
        session.reset();
    }

    // Opens a shown window that records its events and shows one colour.
    NativeWindow& Open(const std::string& title, Rect bounds, std::uint32_t colour,
                       WindowKind kind = WindowKind::TopLevel) {
        auto window = platform->CreateNativeWindow({title, bounds, kind, false});
        EXPECT_NE(window, nullptr);
        NativeWindow& opened = *window;
        // Tightly packed rows of three bytes per pixel, which is why the stride passed to Present
        // is the width times 3. The handler holds a copy of the shared pointer, so the pixels live
        // as long as the handler does.
        auto pixels = std::make_shared<std::vector<std::uint8_t>>(
            static_cast<size_t>(bounds.Width()) * bounds.Height() * 3);
        for (size_t i = 0; i < pixels->size(); i += 3)
            StoreColour(&(*pixels)[i], colour);
        // `opened` refers to the window object itself, not to the local unique_ptr, so it stays
        // valid when ownership moves into `windows`. The handler is set before Show so that the
        // first Paint finds pixels to present.
        window->SetEventHandler([this, &opened, pixels, bounds](const WindowEvent& event) {
            events.push_back(event);
            if (event.type == WindowEventType::Paint) {
                const Rect area[] = {event.area};
                opened.Present(
                    {pixels->data(), bounds.Width(), bounds.Height(), bounds.Width() * 3}, area);
            }
        });
        window->Show();
        windows.push_back(std::move(window));
        return opened;
    }

    // Runs the event loop until the condition holds or five seconds pass.
    bool PumpUntil(const std::function<bool()>& condition) {
        // The condition is tested after events have been processed, so it sees their effects. On a
        // timeout the result is false and nothing is reported here; the caller decides whether
        // that fails the test.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            platform->ProcessPendingEvents();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void Settle() {
        // The condition is the clock alone, so this keeps serving events for about 300 ms. That is
        // well inside PumpUntil's five seconds, so the result needs no check.
        const auto until = Clock::now() + std::chrono::milliseconds(300);
        PumpUntil([&] { return Clock::now() > until; });
    }
    // Searches everything recorded since `events` was last cleared, not just the newest events. A
    // test therefore clears the list before it provokes an event that could have happened earlier.
    // Without a `match`, the type alone decides.
    bool Saw(WindowEventType type, const std::function<bool(const WindowEvent&)>& match = nullptr) {
        for (const WindowEvent& event : events) {
            if (event.type == type && (!match || match(event)))
                return true;
        }
        return false;
    }
    bool PumpUntilSeen(WindowEventType type,
                       const std::function<bool(const WindowEvent&)>& match = nullptr) {
        // An event that is already in the list satisfies this after a single round of pumping.
        return PumpUntil([&] { return Saw(type, match); });
    }
    std::uint32_t ScreenPixel(int x, int y) {
        // Reading from the root window gives what is visible at that spot, whichever window is on
        // top there. This is how the tests notice stacking and placement, not just a window's own
        // content.
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        // The failure value has bits above the lower 24 set, which the mask below removes from
        // real pixels, so it cannot equal an expected colour.
        if (image == nullptr)
            return 0xFFFFFFFF;
        const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }
    // Gives a key without symbols the keysym, as a keyboard layout would.
    void MapSpareKey(KeySym symbol) {
        // Looks for a free key from the highest keycode downwards. The map is a flat table with
        // `per_key` entries per keycode: with `first` 8 and `per_key` 7, code 10 starts at entry
        // 14. A key counts as free when all its entries are NoSymbol; if there is none, nothing
        // changes.
        int first = 0, last = 0, per_key = 0;
        XDisplayKeycodes(display, &first, &last);
        KeySym* map =
            XGetKeyboardMapping(display, static_cast<::KeyCode>(first), last - first + 1, &per_key);
        for (int code = last; code >= first; --code) {
            bool empty = true;
            for (int i = 0; i < per_key; ++i)
                empty = empty && map[(code - first) * per_key + i] == NoSymbol;
            if (!empty)
                continue;
            // The same symbol without and with Shift, so the key's character does not depend on
            // Shift.
            KeySym symbols[2] = {symbol, symbol};
            XChangeKeyboardMapping(display, code, 2, symbols, 1);
            // Waits until the server has handled the change, so that a program started next finds
            // the key in place.
            XSync(display, False);
            break;
        }
        XFree(map);
    }
    // Blocks this thread until the peer ends, so this program's windows serve no events meanwhile.
    // It suits requests that need no answer from them, such as the lock commands; for the others
    // there is PeerWhilePumping.
    static int Peer(const std::vector<std::string>& arguments, std::string* output = nullptr) {
        std::vector<std::string> argv{ORVELA_E2E_PEER};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return XSession::Run(argv, output);
    }
    // Runs a peer in a thread while this program keeps serving its events.
    int PeerWhilePumping(const std::vector<std::string>& arguments, std::string* output = nullptr) {
        int status = -1;
        bool done = false;
        std::thread peer([&] {
            status = Peer(arguments, output);
            done = true;
        });
        PumpUntil([&] { return done; });
        // Joined even when the pumping timed out, because the thread writes to locals of this
        // function. `status` is read after the join, when the peer's result is in place.
        peer.join();
        return status;
    }

    std::unique_ptr<XSession> session;
    std::unique_ptr<SdlPlatform> platform;
    Display* display = nullptr;
    std::vector<std::unique_ptr<NativeWindow>> windows;
    std::vector<WindowEvent> events;
};

// The pattern gives every pixel of the window its own colour, so a shift by one pixel, swapped
// channels or a wrong stride all show up as wrong pixels. One flat colour would hide them.
TEST_F(SdlBackendTest, BorderlessWindowShowsPresentedPixelsAtItsExactPosition) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    const Rect bounds = Rect::FromSize(100, 120, 64, 48);
    auto window = platform->CreateNativeWindow({"Pattern", bounds});
    std::vector<std::uint8_t> pixels(64 * 48 * 3);
    auto colour_at = [](int x, int y) {
        // Both products stay within a byte: at most 63 * 4 = 252 for red and 47 * 5 = 235 for
        // green. Pixel (10, 20) becomes 0x286440.
        return static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | 0x40);
    };
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            StoreColour(&pixels[(y * 64 + x) * 3], colour_at(x, y));
    window->SetEventHandler([&](const WindowEvent& event) {
        events.push_back(event);
        if (event.type == WindowEventType::Paint) {
            const Rect whole[] = {{0, 0, 64, 48}};
            window->Present({pixels.data(), 64, 48, 64 * 3}, whole);
        }
    });
    window->Show();
    ASSERT_TRUE(PumpUntilSeen(WindowEventType::Paint));
    // A Paint event shows that the window was asked to draw, not that the result is on the screen.
    // The extra time lets the window manager and the server finish before the bounds and pixels
    // are compared.
    Settle();
    EXPECT_EQ(window->Bounds(), bounds);
    // Mismatches are counted and checked once, so a misplaced window gives one failure instead of
    // up to 3072.
    int wrong = 0;
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 100, 120, 64, 48, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            wrong +=
                (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF) != colour_at(x, y);
    XDestroyImage(image);
    EXPECT_EQ(wrong, 0);
    // Outside the window the screen is untouched by it.
    EXPECT_NE(ScreenPixel(99, 120), colour_at(0, 0));

    // A popup lands exactly too, and stays outside the window manager's control.
    NativeWindow& popup =
        Open("Popup", Rect::FromSize(300, 50, 20, 10), 0xFF0000, WindowKind::Popup);
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(300, 50) == 0xFF0000; }));
    // The popup covers x 300 to 319 and y 50 to 59, so this is its last pixel and (320, 60) lies
    // just past its corner. Together they check the size as well as the position.
    EXPECT_EQ(ScreenPixel(319, 59), 0xFF0000u);
    EXPECT_NE(ScreenPixel(320, 60), 0xFF0000u);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, popup.Handle(), &attributes));
    EXPECT_TRUE(attributes.override_redirect);

    // Moving and sizing keep exact coordinates.
    window->SetBounds(Rect::FromSize(400, 300, 32, 24));
    // The handler still presents the 64 by 48 pattern, whose top left pixel is colour_at(0, 0), or
    // 0x000040. Seeing it at (400, 300) shows that the window moved and its content came along.
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(400, 300) == colour_at(0, 0); }));
    EXPECT_EQ(window->Bounds(), Rect::FromSize(400, 300, 32, 24));
}

TEST_F(SdlBackendTest, InjectedInputArrivesWithWindowCoordinatesKeysAndCharacters) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    NativeWindow& window = Open("Input", Rect::FromSize(200, 150, 100, 80), 0x336699);
    // Injected keys go to whichever window has the focus, so the test must not type before this
    // one is active.
    ASSERT_TRUE(PumpUntil([&] { return window.IsActive(); }));
    Settle();
    events.clear();

    // The window's origin is (200, 150), so screen point (210, 165) must arrive as (10, 15).
    XSession::Run({"xdotool", "mousemove", "210", "165"});
    ASSERT_TRUE(PumpUntilSeen(WindowEventType::MouseMove, [](const WindowEvent& e) {
        return e.position == Point{10, 15};
    }));
    XSession::Run({"xdotool", "click", "1"});
    // The release comes after the press, so once MouseUp is recorded the MouseDown can be looked
    // up without further waiting.
    ASSERT_TRUE(PumpUntilSeen(WindowEventType::MouseUp));
    EXPECT_TRUE(Saw(WindowEventType::MouseDown, [](const WindowEvent& e) {
        return e.position == Point{10, 15} && e.screen_position == Point{210, 165} &&
               e.button == MouseButton::Left && e.modifiers == 0;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // no double click with the next
    events.clear();
    XSession::Run({"xdotool", "keydown", "shift", "click", "3", "keyup", "shift"});
    ASSERT_TRUE(PumpUntilSeen(WindowEventType::MouseUp,
                              [](const WindowEvent& e) { return e.button == MouseButton::Right; }));
    EXPECT_TRUE(Saw(WindowEventType::MouseDown, [](const WindowEvent& e) {
        return e.button == MouseButton::Right && e.modifiers == MODIFIER_SHIFT;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    events.clear();
    XSession::Run({"xdotool", "click", "--repeat", "2", "--delay", "60", "1"});
    ASSERT_TRUE(PumpUntilSeen(WindowEventType::DoubleClick));

    // `key_code` names the key and `character` the text it produces: "a" and "shift+a" share 'A'
    // as key code but differ in the character. Ctrl with a letter gives the control character, so
    // Ctrl+C is 3, C being the third letter.
    struct KeyCase {
        const char* keys;
        int key_code;
        int modifiers;
        int character; // 0: none expected
    } cases[] = {
        {"a", 'A', 0, 'a'},
        {"shift+a", 'A', MODIFIER_SHIFT, 'A'},
        {"ctrl+c", 'C', MODIFIER_CONTROL, 3},
        {"7", '7', 0, '7'},
        {"Return", KeyCode::ENTER, 0, 13},
        {"BackSpace", KeyCode::BACKSPACE, 0, 8},
        {"Escape", KeyCode::ESCAPE, 0, 27},
        {"Tab", KeyCode::TAB, 0, 9},
        {"F1", KeyCode::F1, 0, 0},
        {"Delete", KeyCode::DELETE, 0, 0},
        {"Home", KeyCode::HOME, 0, 0},
        {"Left", KeyCode::LEFT, 0, 0},
        {"alt+x", 'X', MODIFIER_ALT, 0},
        {"period", KeyCode::OEM_PERIOD, 0, '.'},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.keys);
        events.clear();
        XSession::Run({"xdotool", "key", row.keys});
        // Matching on the key code skips the release of a modifier, which is a KeyUp of its own in
        // rows such as "shift+a".
        ASSERT_TRUE(PumpUntilSeen(WindowEventType::KeyUp, [&](const WindowEvent& e) {
            return e.key_code == row.key_code;
        }));
        platform->ProcessPendingEvents(); // the stroke's character came before its KeyUp
        EXPECT_TRUE(Saw(WindowEventType::KeyDown, [&](const WindowEvent& e) {
            return e.key_code == row.key_code && e.modifiers == row.modifiers;
        }));
        // Counts the characters as well as comparing them, so a doubled character fails, and so
        // does one from a key that should give none, such as F1 or Alt+X.
        int characters = 0;
        for (const WindowEvent& e : events) {
            if (e.type == WindowEventType::Character) {
                ++characters;
                EXPECT_EQ(e.character, row.character);
            }
        }
        EXPECT_EQ(characters, row.character != 0 ? 1 : 0);
    }

    // Latin-1 letters arrive as their 8-bit codes. The keyboard gets keys for
    // them first: xdotool would otherwise remap a key only for the instant of
    // its stroke, racing the program's reading of the new mapping.
    MapSpareKey(XK_eacute);
    // The first call gave its key symbols, so this one finds a different free key.
    MapSpareKey(XK_udiaeresis);
    Settle();
    events.clear();
    // The argument is UTF-8 with two bytes per letter, while the expected text has one byte per
    // letter.
    XSession::Run({"xdotool", "type", "\xC3\xA9\xC3\xBC"});
    ASSERT_TRUE(PumpUntil([&] {
        // Rebuilt from the whole list on each check, so the comparison covers the order of the
        // letters and rejects extra ones.
        std::string typed;
        for (const WindowEvent& e : events)
            if (e.type == WindowEventType::Character)
                typed.push_back(static_cast<char>(e.character));
        return typed == "\xE9\xFC";
    }));
}

// Tooltips and hover looks ask where the pointer is: also when it is on none of
// the program's windows and when another program moved it there.
TEST_F(SdlBackendTest, CursorPositionIsWhereThePointerIsWhoeverMovedIt) {
    Start(false);
    if (HasFatalFailure() || IsSkipped())
        return;
    Open("Pointer", Rect::FromSize(200, 150, 100, 80), 0x336699);
    Settle();
    // The window covers x 200 to 299 and y 150 to 229, so the list mixes places inside and outside
    // it. Both ways of moving the pointer are tried in both situations.
    struct Place {
        Point point;
        bool warped; // by an XWarpPointer of another program, else by xdotool
    } places[] = {{{210, 165}, false}, {{400, 300}, false}, {{220, 170}, true},
                  {{20, 500}, true},   {{230, 160}, false}, {{5, 5}, true}};
    for (const Place& place : places) {
        SCOPED_TRACE(::testing::Message() << place.point.x << "," << place.point.y);
        if (place.warped) {
            // With no source window and the root as destination, the coordinates are absolute
            // screen positions and the move is unconditional.
            XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, place.point.x,
                         place.point.y);
            // Makes sure the server has moved the pointer before the platform is asked; `--sync`
            // does the same for xdotool below.
            XSync(display, False);
        } else {
            XSession::Run({"xdotool", "mousemove", "--sync", std::to_string(place.point.x),
                           std::to_string(place.point.y)});
        }
        platform->ProcessPendingEvents();
        EXPECT_EQ(platform->CursorPosition(), place.point);
    }
}

TEST_F(SdlBackendTest, ClipboardTextRoundTripsWithAnotherXProgram) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    Open("Clipboard", Rect::FromSize(10, 10, 20, 20), 0);
    // The program's text is Latin-1, with one byte for the accented letter. The other X program
    // must receive the same letter as the two UTF-8 bytes C3 A9.
    ASSERT_TRUE(platform->SetClipboardText("R\xE9sultat 12,5"));
    std::string pasted;
    // xclip asks this program for the text, so this program serves while it runs.
    int status = -1;
    bool done = false;
    std::thread reader([&] {
        status = XSession::Run({"xclip", "-o", "-selection", "clipboard"}, &pasted);
        done = true;
    });
    PumpUntil([&] { return done; });
    reader.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pasted, "R\xC3\xA9sultat 12,5");

    // The octal escapes are the UTF-8 bytes of an accented e and of the euro sign. Latin-1 has the
    // first, as E9, but not the second, which therefore arrives as a question mark.
    ASSERT_EQ(XSession::Run({"sh", "-c",
                             "printf 'from xclip \\303\\251 \\342\\202\\254' | "
                             "xclip -i -selection clipboard"}),
              0);
    // xclip takes the selection from a child it leaves behind, a moment later.
    EXPECT_TRUE(PumpUntil([&] { return platform->ClipboardText() == "from xclip \xE9 ?"; }))
        << platform->ClipboardText();
}

// The parameter says whether a window manager runs. Finding and raising windows must work both
// ways, since a window manager may put a client window inside a frame.
class SdlPeerTest : public SdlBackendTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SdlPeerTest, SecondProcessFindsPostsClosesAndRaises) {
    Start(GetParam());
    if (HasFatalFailure() || IsSkipped())
        return;
    // Created directly rather than through Open, which would show it.
    auto hidden =
        platform->CreateNativeWindow({"Orvela Calculator", Rect::FromSize(50, 50, 120, 60)});
    hidden->SetEventHandler([&](const WindowEvent& event) { events.push_back(event); });
    platform->ProcessPendingEvents();
    std::string found;
    // Found while hidden, by the exact title only.
    EXPECT_EQ(PeerWhilePumping({"find", "Orvela Calculator"}, &found), 0);
    EXPECT_EQ(std::stoull(found), hidden->Handle());
    EXPECT_EQ(PeerWhilePumping({"find", "Orvela Calc"}), 1);
    EXPECT_EQ(PeerWhilePumping({"find", "Orvela Calculator "}), 1);
    // Gone before the next window takes the same title, so the later searches have one window to
    // find.
    hidden.reset();
    events.clear();

    NativeWindow& calculator = Open("Orvela Calculator", Rect::FromSize(50, 50, 120, 60), 0x00FF00);
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(100, 80) == 0x00FF00; }));
    // Emptied so that the handle read below cannot be left over from the first search.
    found.clear();
    EXPECT_EQ(PeerWhilePumping({"find", "Orvela Calculator"}, &found), 0);
    EXPECT_EQ(std::stoull(found), calculator.Handle()); // also when framed by the window manager

    EXPECT_EQ(PeerWhilePumping({"command", "Orvela Calculator", "2"}), 0);
    EXPECT_TRUE(PumpUntilSeen(WindowEventType::Command,
                              [](const WindowEvent& e) { return e.command_code == 2; }));
    // Checked before the peer sends its close, so a command that was also delivered as a close
    // request would be caught here.
    EXPECT_FALSE(Saw(WindowEventType::CloseRequest));
    EXPECT_EQ(PeerWhilePumping({"close", "Orvela Calculator"}), 0);
    EXPECT_TRUE(PumpUntilSeen(WindowEventType::CloseRequest));
    EXPECT_TRUE(calculator.IsVisible()); // a request, not a close

    // Another window covers it and takes the focus; the peer brings it back.
    NativeWindow& other = Open("Other", Rect::FromSize(40, 40, 200, 100), 0x0000FF);
    // The blue window spans x 40 to 239 and y 40 to 139 and so encloses the calculator completely.
    // Waiting for pixel and focus together ensures that the later return to green is the peer's
    // doing.
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(100, 80) == 0x0000FF && other.IsActive(); }));
    EXPECT_EQ(PeerWhilePumping({"front", "Orvela Calculator"}), 0);
    EXPECT_TRUE(
        PumpUntil([&] { return ScreenPixel(100, 80) == 0x00FF00 && calculator.IsActive(); }));
    EXPECT_EQ(PeerWhilePumping({"front", "No Such Window"}), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, SdlPeerTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             // Becomes the last part of the test's name, so a failure tells which
                             // of the two setups it came from.
                             return info.param ? "Openbox" : "NoWindowManager";
                         });

TEST_F(SdlBackendTest, InstanceLockKeepsASecondProcessOutUntilTheHolderIsKilled) {
    Start(false);
    if (HasFatalFailure() || IsSkipped())
        return;
    char folder_template[] = "/tmp/orvela-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(folder_template), nullptr);
    const std::string folder = folder_template;
    // Set before the holder starts and before any lock is tried here, with a fresh folder for each
    // run, so an instance outside the test does not get in the way.
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    const std::string marker = folder + "/holder-ready";
    const pid_t holder = XSession::Start({ORVELA_E2E_PEER, "lock", "OrvelaDesk", marker});
    ASSERT_GT(holder, 0);
    struct stat info {};
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // Start does not wait for the holder, so the marker file is the signal that it is ready.
    // Trying the lock earlier could win it before the holder does.
    while (stat(marker.c_str(), &info) != 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(stat(marker.c_str(), &info), 0);

    EXPECT_EQ(platform->TryLockInstance("OrvelaDesk"), nullptr);
    // The peer's exit status tells the result: 3 when the lock is taken, 0 when it got it. The
    // second name shows that locks with different names are independent.
    EXPECT_EQ(Peer({"trylock", "OrvelaDesk"}), 3);
    EXPECT_EQ(Peer({"trylock", "OrvelaAgent"}), 0);

    kill(holder, SIGKILL); // a crash: nobody releases anything
    // Returns once the holder has really ended. Without this wait the next attempt could run while
    // the killed process still exists.
    waitpid(holder, nullptr, 0);
    auto lock = platform->TryLockInstance("OrvelaDesk");
    EXPECT_NE(lock, nullptr);
    EXPECT_EQ(Peer({"trylock", "OrvelaDesk"}), 3);
    // Destroying the returned object is what releases the lock, as the peer's success on the next
    // line confirms.
    lock.reset();
    EXPECT_EQ(Peer({"trylock", "OrvelaDesk"}), 0);
    std::system(("rm -rf '" + folder + "'").c_str());
}

static int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The count follows the eight characters of "Threads:", and atoi skips the blank space in
        // between: "Threads:\t4" gives 4.
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    }
    return -1;
}

TEST_F(SdlBackendTest, TimersOfAllWindowsShareOneWakeUpPerTick) {
    Start(false);
    if (HasFatalFailure() || IsSkipped())
        return;
    constexpr int TICKS = 20;
    std::vector<int> ticks(3, 0);
    int threads_during_ticks = 0;
    for (int i = 0; i < 3; ++i) {
        auto window = platform->CreateNativeWindow(
            {"Timer " + std::to_string(i), Rect::FromSize(i * 30, 0, 20, 20)});
        window->SetEventHandler([&, i](const WindowEvent& event) {
            if (event.type != WindowEventType::Timer)
                return;
            threads_during_ticks = std::max(threads_during_ticks, ThreadCount());
            // Window 0 alone ends the loop, at its 20th tick; the others are compared with that
            // count afterwards.
            if (++ticks[i] == TICKS && i == 0)
                platform->QuitEventLoop(0);
        });
        window->SetTimer(1, 30);
        windows.push_back(std::move(window));
        // The offsets matter: timers that each ran from their own start would wake the loop three
        // times per period, about 60 times in all, far above the 25 allowed below.
        std::this_thread::sleep_for(std::chrono::milliseconds(7)); // started at different moments
    }
    platform->ProcessPendingEvents();
    // Both baselines are taken after the pending events are handled, so wake-ups and threads from
    // the setup do not count against the timers.
    const int threads_before = ThreadCount();
    const std::uint64_t wake_ups_before = platform->WakeUpCount();
    EXPECT_EQ(platform->RunEventLoop(), 0);
    const std::uint64_t wake_ups = platform->WakeUpCount() - wake_ups_before;
    // The windows tick together: one wake-up serves all three (a few spare for X
    // traffic). A later window may start one grid step later and lose the tick
    // on which the loop ended.
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR(ticks[i], TICKS, 2) << i;
    EXPECT_LE(wake_ups, static_cast<std::uint64_t>(TICKS + 5));
    EXPECT_EQ(threads_during_ticks, threads_before); // no timer thread
}

// The resident size of this process, in bytes.
static long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    // The first two numbers are the total and the resident size in pages, hence the page size as
    // factor: 5000 pages of 4096 bytes are 20,480,000 bytes.
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

#if defined(__SANITIZE_ADDRESS__)
#define ORVELA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested inside the check for __has_feature, because a compiler without that macro could not parse
// a condition that calls it.
#define ORVELA_OWN_ALLOCATOR 1
#endif
#endif

TEST_F(SdlBackendTest, AClosedWindowsFreedHeapMemoryGoesBackWhenTheLoopSleeps) {
#ifdef ORVELA_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
#endif
    Start(false);
    if (HasFatalFailure() || IsSkipped())
        return;
    // 32 MB in blocks that the C library keeps in its heap; every other one is
    // freed, so that the heap holds 16 MB of holes it cannot shrink away.
    constexpr size_t BLOCK_BYTES = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 512; ++i) {
        blocks.push_back(std::make_unique<char[]>(BLOCK_BYTES));
        // Writing to the blocks makes their pages resident; untouched memory might not show up in
        // the measured size at all.
        std::memset(blocks.back().get(), 1, BLOCK_BYTES);
    }
    // One window closes to give the occasion for returning memory; the other stays and its timer
    // ends the loop.
    auto closing = platform->CreateNativeWindow({"Closing", Rect::FromSize(0, 0, 20, 20)});
    auto staying = platform->CreateNativeWindow({"Staying", Rect::FromSize(30, 0, 20, 20)});
    staying->SetEventHandler([&](const WindowEvent& event) {
        if (event.type == WindowEventType::Timer)
            platform->QuitEventLoop(0);
    });
    platform->ProcessPendingEvents();
    for (size_t i = 0; i < blocks.size(); i += 2)
        blocks[i].reset();
    // Measured after the blocks are freed but before the window closes and the loop runs, so the
    // drop checked below must happen during those later steps.
    const long before = ResidentBytes();
    closing.reset();
    // The 100 ms before the first tick give the loop time to go to sleep, which is when the memory
    // is expected to go back.
    staying->SetTimer(1, 100);
    EXPECT_EQ(platform->RunEventLoop(), 0);
    // Asks for half of the 16 MB of holes, which leaves room for other memory the process gains or
    // keeps meanwhile.
    EXPECT_LT(ResidentBytes(), before - 8 * 1024 * 1024);
}

TEST_F(SdlBackendTest, TerminationSignalClosesTheOldestTopLevelWindowAndTheProgramEndsCleanly) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    char folder_template[] = "/tmp/orvela-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(folder_template), nullptr);
    const std::string folder = folder_template;
    for (int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        // A file for each signal, so the second round cannot mistake the first peer's "ready" for
        // its own.
        const std::string marker = folder + "/windows-" + std::to_string(signal_number);
        // Opens the file anew on each call and gives an empty text while it does not exist, so it
        // can be polled.
        auto marker_text = [&] {
            std::ifstream file(marker);
            return std::string(std::istreambuf_iterator<char>(file), {});
        };
        // The peer has no timers: only the signal can end its sleep.
        const pid_t peer = XSession::Start({ORVELA_E2E_PEER, "windows", marker});
        ASSERT_GT(peer, 0);
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (marker_text() != "ready\n" && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(marker_text(), "ready\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // asleep in its loop

        kill(peer, signal_number);
        int status = -1;
        deadline = Clock::now() + std::chrono::seconds(5);
        // With WNOHANG the call returns 0 while the peer still runs, which allows a time limit.
        // When the peer ends, the same call collects its status.
        while (waitpid(peer, &status, WNOHANG) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Clock::now() >= deadline) {
            kill(peer, SIGKILL);
            waitpid(peer, nullptr, 0);
            FAIL() << "the program did not end";
        }
        // Tells an orderly exit from death by the signal itself, which is what the signal's
        // default action would cause.
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The popup came first, but only a top-level window is asked, and only once.
        EXPECT_EQ(marker_text(), "ready\nclose First\n");
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST_F(SdlBackendTest, IconReachesTheDesktopAsArgbPixels) {
    Start(false);
    if (HasFatalFailure() || IsSkipped())
        return;
    NativeWindow& window = Open("Icon", Rect::FromSize(10, 10, 40, 30), 0x808080);
    // Six pixels with alpha values from opaque to zero, so an icon whose alpha is dropped or
    // multiplied into the colours would not match.
    const IconPicture icon{3, 2, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF123456, 0x40FFFFFF, 0}};
    window.SetIcon(icon);
    // Three values where 4 by 4 needs 16. The property read below must still hold the first icon.
    window.SetIcon(IconPicture{4, 4, {1, 2, 3}}); // wrong size: ignored
    platform->ProcessPendingEvents();

    const Atom net_wm_icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so 1024 is ample for the eight values expected.
    ASSERT_EQ(XGetWindowProperty(display, window.Handle(), net_wm_icon, 0, 1024, False, XA_CARDINAL,
                                 &type, &format, &count, &remaining, &data),
              Success);
    ASSERT_NE(data, nullptr);
    // Xlib hands 32-bit properties over as longs.
    std::vector<unsigned long> values(reinterpret_cast<unsigned long*>(data),
                                      reinterpret_cast<unsigned long*>(data) + count);
    XFree(data);
    // The property holds the width, the height and then the pixels row by row: 2 + 3 * 2 = 8
    // values.
    ASSERT_EQ(values.size(), 2u + 6u);
    EXPECT_EQ(values[0], 3u);
    EXPECT_EQ(values[1], 2u);
    // Where a long has 64 bits, the upper half is not part of the pixel and may be filled by sign
    // extension, so just the lower 32 bits are compared.
    for (size_t i = 0; i < icon.argb.size(); ++i)
        EXPECT_EQ(values[2 + i] & 0xFFFFFFFFu, icon.argb[i]) << i;
}

} // namespace
} // namespace orvela
