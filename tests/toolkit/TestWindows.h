/*
 * Builds the windows and the surroundings that window tests run in. The fixture clears the
 * process-wide window states and pull counters and loads one skin, after which the Make functions
 * create and initialise windows whose names match elements of that skin. TestWindow answers the
 * questions of its base class from the values given to its constructor, and keeps what the toolkit
 * calls on it in public members for a test to read. The fixture's constructor runs before a
 * derived SetUp, so the skin is loaded by the time windows are made there. The main window is
 * registered by raw pointer, while the test owns the object.
 */
#pragma once
// Skinned windows for tests: a window class whose constants the test chooses,
// and a test skin with a main window (nine-part frame, resize corner), a history
// panel (nine-part, caption 18) and fixed-size panels, with solid-colour pictures.

#include "tests/toolkit/TestSkin.h"

#include "toolkit/SkinnedWindow.h"
#include "toolkit/WindowGlue.h"
#include "toolkit/WindowState.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvela::testing {

inline constexpr int FRAME_COLOUR = 0x203040;
inline constexpr int CLOSE_NORMAL = 0x10A010;
inline constexpr int CLOSE_PRESSED = 0x20B020;
inline constexpr int CLOSE_HOVER = 0x30C030;

class TestWindow : public SkinnedWindow {
public:
    TestWindow(std::string name, Size initial, Size minimum,
               Background background = Background::SinglePicture)
        : m_name(std::move(name)), m_initial(initial), m_minimum(minimum),
          m_background(background) {}
    std::string GetSkinName() const override { return m_name; }
    int MinWidth() const override { return m_minimum.width; }
    int MinHeight() const override { return m_minimum.height; }
    int InitialWidth() const override { return m_initial.width; }
    int InitialHeight() const override { return m_initial.height; }
    Background BackgroundStyle() const override { return m_background; }
    // Counts the call and then still closes through the base class, so a test can check both the
    // number of closes and their effect.
    void Close() override {
        ++close_calls;
        SkinnedWindow::Close();
    }
    // With the default of -1, a key code of 0 or more is not claimed until a test sets
    // accelerator_key.
    bool HandleAccelerator(int key_code, int) override { return key_code == accelerator_key; }
    // Records the key before deciding, so a test also sees keys this window passes on.
    bool PreTranslateKey(int key_code, int) override {
        own_keys.push_back(key_code);
        return key_code == own_key;
    }
    // This and the two overrides below note the call and do not forward it to the base class.
    void ShowContextMenu(Point screen_point) override { context_menus.push_back(screen_point); }
    void OpenHelp() override { ++help_requests; }
    void DismissTransientMessage() override { ++dismissals; }

    int close_calls = 0;
    int accelerator_key = -1;
    int own_key = -1;
    std::vector<int> own_keys;
    int help_requests = 0;
    int dismissals = 0;
    std::vector<Point> context_menus;

private:
    std::string m_name;
    Size m_initial;
    Size m_minimum;
    Background m_background;
};

// The test skin: writes its pictures and loads its configuration.
inline void MakeWindowSkin(TestSkin& skin) {
    // Nine 4 x 4 parts of distinct colours (part 4 unused).
    std::vector<SolidFrame> parts;
    // Colours run from 0x100000 for part 0 to 0x900000 for part 8, so a pixel's colour tells which
    // part drew it.
    for (int part = 0; part < 9; ++part)
        parts.push_back(SolidFrame{4, 4, 0x100000 * (part + 1)});
    skin.AddPicture("frame.clp", parts);
    skin.AddPicture("corner.clp", {SolidFrame{8, 8, 0x777777}});
    skin.AddPicture("keypad.clp", {SolidFrame{320, 148, 0x445566}});
    skin.AddPicture("memory.clp", {SolidFrame{320, 100, 0x556677}});
    // Three sequences of one frame each, in the order normal, pressed, hover; the frame order must
    // agree with them.
    skin.AddSequencedPicture("close.clp",
                             {SolidFrame{10, 10, CLOSE_NORMAL}, SolidFrame{10, 10, CLOSE_PRESSED},
                              SolidFrame{10, 10, CLOSE_HOVER}},
                             {{0}, {1}, {2}});
    // Shared by the five window elements below, so each window gets the same close button.
    const std::string close =
        "<Bt_Close ClpFileName=\"close.clp\" BeginCoordinate=\"TOP_RIGHT\" x=\"-12\" y=\"2\" "
        "z=\"0\" ToolTip=\"Close\"/>";
    // A caption size of 0 keeps a double click from rolling the main window up; 18 is the height a
    // rolled-up panel keeps.
    skin.SetConfig("<MainWindow CaptionSize=\"0\" ColorBK=\"0x203040\">"
                   "<Background ClpFileName=\"frame.clp\"/><Corner ClpFileName=\"corner.clp\"/>" +
                   close +
                   "</MainWindow>"
                   "<HistoryWindow CaptionSize=\"18\" ColorBK=\"0x203040\">"
                   "<Background ClpFileName=\"frame.clp\"/>" +
                   close +
                   "</HistoryWindow>"
                   "<KeyboardWindow CaptionSize=\"18\"><Background ClpFileName=\"keypad.clp\"/>" +
                   close +
                   "</KeyboardWindow>"
                   "<MemoryWindow CaptionSize=\"18\"><Background ClpFileName=\"memory.clp\"/>" +
                   close +
                   "</MemoryWindow>"
                   "<ConvertWindow CaptionSize=\"18\" ColorBK=\"0x203040\">"
                   "<Background ClpFileName=\"frame.clp\"/>" +
                   close + "</ConvertWindow>");
}

// Shown with fresh states, the window is 320 wide, from the state table, not the 180 given here.
inline std::unique_ptr<TestWindow> MakeMainWindow() {
    auto window = std::make_unique<TestWindow>("MainWindow", Size{180, 52}, Size{120, 32},
                                               SkinnedWindow::Background::NinePart);
    window->SetResizable(true);
    SkinnedWindow::SetMainWindow(window.get());
    window->Initialise();
    return window;
}

inline std::unique_ptr<TestWindow> MakeHistoryWindow() {
    auto window = std::make_unique<TestWindow>("HistoryWindow", Size{320, 100}, Size{120, 100},
                                               SkinnedWindow::Background::NinePart);
    window->SetResizable(true);
    window->Initialise();
    return window;
}

inline std::unique_ptr<TestWindow> MakeKeyboardWindow() {
    auto window = std::make_unique<TestWindow>("KeyboardWindow", Size{320, 148}, Size{320, 148});
    window->Initialise();
    return window;
}

inline std::unique_ptr<TestWindow> MakeMemoryWindow() {
    auto window = std::make_unique<TestWindow>("MemoryWindow", Size{320, 100}, Size{120, 100});
    window->Initialise();
    return window;
}

// A nine-part panel of any height (named "ConvertWindow" in the skin).
inline std::unique_ptr<TestWindow> MakeStripWindow(int height) {
    auto window = std::make_unique<TestWindow>("ConvertWindow", Size{320, height}, Size{100, 20},
                                               SkinnedWindow::Background::NinePart);
    window->Initialise();
    return window;
}

// Fresh process-wide state for each test.
class WindowTestBase : public ::testing::Test {
protected:
    // The skin member is constructed before this body runs, so it can be filled here.
    WindowTestBase() {
        ResetWindowStates();
        GluePull() = PullCounters{};
        MakeWindowSkin(skin);
    }
    // Keeps the next test from starting with this test's window still registered.
    ~WindowTestBase() override { SkinnedWindow::SetMainWindow(nullptr); }

    // Drags with the left button from a window point by (dx, dy) in one move.
    void Drag(SkinnedWindow& window, Point from, int dx, int dy) {
        // Far enough in time from any earlier press not to make a double click.
        skin.platform.AdvanceTime(1000);
        // Mouse events take screen points, so the window's place is read before the drag starts to
        // move it.
        const Rect rect = window.WindowRect();
        const Point start{rect.left + from.x, rect.top + from.y};
        skin.platform.MouseMoveTo(start);
        skin.platform.MouseDownAt(start, MouseButton::Left);
        skin.platform.MouseMoveTo({start.x + dx, start.y + dy});
        skin.platform.MouseUpAt({start.x + dx, start.y + dy}, MouseButton::Left);
    }

    // Belongs to the base class, so it outlives windows held as members of a derived fixture.
    TestSkin skin;
};

} // namespace orvela::testing
