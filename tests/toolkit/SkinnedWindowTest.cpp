/*
 * Drives real SkinnedWindow objects on the headless platform: simulated mouse, keyboard, close and
 * timer events go in, and window rectangles, control states and presented pixels are checked. The
 * base fixture creates a main window and panels. Several tests need both, because keys, context
 * menus and close requests of a panel are handled by the main window. Time moves when a test
 * advances it, so hover checks, tooltips and repaints happen at known moments. Points for Click
 * and Drag are relative to the window, those for MouseMoveTo and MouseWheelAt are screen
 * positions.
 */
#include "toolkit/SkinnedWindow.h"

#include "platform/headless/HeadlessWindow.h"
#include "tests/toolkit/TestWindows.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinnedListBox.h"
#include "toolkit/ToolTip.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using namespace orvela::testing;

class SkinnedWindowTest : public WindowTestBase {
protected:
    // The cast is unchecked and holds because the skin fixture makes a headless platform current.
    // The window must already have its native window, as the pointer is dereferenced.
    HeadlessWindow& NativeOf(SkinnedWindow& window) {
        return static_cast<HeadlessWindow&>(*window.Native());
    }
};

TEST_F(SkinnedWindowTest, InitialisesFromTheSkinWithItsOwnTimer) {
    auto main = MakeMainWindow();
    auto panel = MakeKeyboardWindow();
    ASSERT_TRUE(main->IsInitialised());
    EXPECT_NE(main->TimerId(), panel->TimerId());
    EXPECT_EQ(NativeOf(*main).TimerInterval(main->TimerId()), 30);
    EXPECT_EQ(SkinnedWindow::AllWindows().size(), 2u);
    // Creating a window registers it in AllWindows at once, but it does not count as shown before
    // ShowPanel.
    EXPECT_TRUE(SkinnedWindow::ShownWindows().empty());
    EXPECT_EQ(panel->CaptionHeight(), 18);
    EXPECT_EQ(main->FrameColour(), FRAME_COLOUR);
    ASSERT_TRUE(main->CloseButton());
    EXPECT_EQ(main->CloseButton()->ToolTip(), "Close");
    // The window is 180 wide at this point, so the button is at 168. Once shown at a width of 320,
    // it is found at 308, keeping its distance of 12 from the right edge.
    EXPECT_EQ(main->CloseButton()->X(), 180 - 12) << "anchored to the initial size";
    ASSERT_TRUE(main->CornerPicture());
    EXPECT_EQ(main->CornerPicture()->X(), 180 - 8);
    EXPECT_FALSE(panel->CornerPicture()) << "only resizable windows have a corner";
}

TEST_F(SkinnedWindowTest, BuildsTheNinePartFrameAroundTheFrameColour) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    EXPECT_EQ(main->WindowRect(), Rect::FromSize(100, 100, 320, 52));
    HeadlessWindow& native = NativeOf(*main);
    // Points in a 320x52 window, picked to hit the corners, the edges and the middle of the frame.
    // The last one, (308, 2), is the top left pixel of the close button, 320 - 12.
    struct Case {
        int x, y, colour;
    } cases[] = {
        {0, 0, 0x100000},    {4, 0, 0x200000},        {300, 3, 0x200000},  {318, 0, 0x300000},
        {0, 4, 0x400000},    {2, 40, 0x400000},       {318, 30, 0x600000}, {0, 50, 0x700000},
        {150, 49, 0x800000}, {150, 20, FRAME_COLOUR}, {319, 51, 0x777777}, {308, 2, CLOSE_NORMAL},
    };
    for (const Case& row : cases) {
        // Names the failing point, since all rows share one expectation.
        SCOPED_TRACE(::testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(native.Pixel(row.x, row.y), static_cast<std::uint32_t>(row.colour));
    }
    ASSERT_TRUE(main->FramePicture());
    EXPECT_EQ(main->FramePicture()->Z(), SkinnedWindow::FRAME_Z);
}

TEST_F(SkinnedWindowTest, SinglePictureBackgroundLiesBehindTheButtons) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    HeadlessWindow& native = NativeOf(*panel);
    EXPECT_EQ(native.Pixel(100, 100), 0x445566u);
    // The button's colour at this point, and not the picture's, shows that the background was
    // drawn first.
    EXPECT_EQ(native.Pixel(320 - 12, 2), static_cast<std::uint32_t>(CLOSE_NORMAL));
}

TEST_F(SkinnedWindowTest, DraggingTheMainWindowStopsFiveOffTheScreenEdges) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    // From (100, 100) the move would end at (-300, -200); both coordinates stop at -5 instead.
    Drag(*main, {50, 20}, -400, -300);
    EXPECT_EQ(main->WindowRect().left, -5);
    EXPECT_EQ(main->WindowRect().top, -5);
    Drag(*main, {50, 20}, 5000, 5000);
    EXPECT_EQ(main->WindowRect().right, 1280 + 5);
    EXPECT_EQ(main->WindowRect().bottom, 1024 + 5);
    // The window keeps its own rectangle beside the native one; after a stopped drag the two must
    // still agree.
    EXPECT_EQ(NativeOf(*main).Bounds(), main->WindowRect());
}

TEST_F(SkinnedWindowTest, DraggingAPanelMovesItWithTheMouse) {
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    const Rect before = panel->WindowRect();
    // The panel has no such limit: the left edge follows the full 700 pixels, even past the screen
    // edge.
    Drag(*panel, {50, 20}, -700, 33);
    EXPECT_EQ(panel->WindowRect().left, before.left - 700) << "panels are not held on screen";
    EXPECT_EQ(panel->WindowRect().top, before.top + 33);
    EXPECT_FALSE(panel->IsDragging());
    EXPECT_EQ(NativeOf(*panel).Cursor(), CursorShape::Arrow);
}

TEST_F(SkinnedWindowTest, ResizesInWholeStepsOfTwentyAndClampsToTheMinimum) {
    auto panel = MakeHistoryWindow();
    panel->ShowPanel();
    // The drag distance is divided by 20 as integers and multiplied back: 45 / 20 = 2 steps = 40
    // pixels, and -45 gives -40. From a width of 140, -40 would lead to 100, below the minimum of
    // 120; that is refused when the width changes alone, but clamped to 120 when the height
    // changes as well.
    struct Case {
        Size start;
        int dx, dy;
        Size expected;
    } cases[] = {
        {{320, 100}, 19, 19, {320, 100}},  // less than a step: nothing
        {{320, 100}, 45, 45, {360, 140}},  // 45 gives two steps
        {{320, 100}, -45, 0, {280, 100}},  // steps truncate towards zero
        {{140, 100}, -40, 0, {140, 100}},  // below the minimum width alone: nothing
        {{140, 100}, -40, 40, {120, 140}}, // clamped when the height changes
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.dx << "," << row.dy);
        // Puts the window back to the row's start rectangle, so that the rows do not depend on
        // each other.
        panel->Resize(200, 300, row.start.width, row.start.height, false);
        // Three pixels in from the bottom right, which lies on the corner picture that starts 8
        // before the right edge.
        Drag(*panel, {row.start.width - 3, row.start.height - 3}, row.dx, row.dy);
        EXPECT_EQ(panel->WindowRect(),
                  Rect::FromSize(200, 300, row.expected.width, row.expected.height));
        EXPECT_EQ(panel->CornerPicture()->X(), row.expected.width - 8);
        EXPECT_EQ(panel->Width(), row.expected.width) << "the stage follows";
    }
}

TEST_F(SkinnedWindowTest, TheMainWindowResizesOnlyInWidth) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    // The 60 pixels are three whole steps in both directions, so the unchanged height comes from
    // the main window's rule and not from rounding.
    Drag(*main, {320 - 3, 52 - 3}, 60, 60);
    EXPECT_EQ(main->WindowRect().Width(), 380);
    EXPECT_EQ(main->WindowRect().Height(), 52);
}

TEST_F(SkinnedWindowTest, KeysOfAPanelGoThroughTheMainWindowAndNeverCloseIt) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    // Key presses go to the active window, so the panel is clicked first.
    skin.platform.Click(*panel->Native(), {100, 100});
    ASSERT_TRUE(panel->Native()->IsActive());
    skin.platform.KeyPress(KeyCode::ESCAPE);
    skin.platform.KeyPress(KeyCode::ENTER);
    EXPECT_EQ(panel->close_calls, 0);
    EXPECT_TRUE(panel->Native()->IsVisible());
    skin.platform.KeyPress(KeyCode::F1);
    EXPECT_EQ(main->help_requests, 1);
    EXPECT_EQ(panel->help_requests, 0);
    EXPECT_GT(main->dismissals, 0);
    main->accelerator_key = 'K';
    skin.platform.KeyPress('K', MODIFIER_CONTROL);
    // Sent after the accelerator to show that ordinary keys still arrive. The list compared below
    // is in order of arrival and also holds the ESCAPE and ENTER from above.
    skin.platform.KeyPress(KeyCode::DELETE);
    EXPECT_EQ(panel->own_keys, (std::vector<int>{KeyCode::ESCAPE, KeyCode::ENTER, KeyCode::DELETE}))
        << "accelerators and F1 never reach the panel";
}

TEST_F(SkinnedWindowTest, RightButtonReleaseOpensTheMainWindowsMenuAtTheScreenPoint) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    const Rect rect = panel->WindowRect();
    skin.platform.Click(*panel->Native(), {40, 50}, MouseButton::Right);
    ASSERT_EQ(main->context_menus.size(), 1u);
    // The click is given relative to the panel, but the menu is opened at a screen position, so
    // the panel's left and top are added.
    EXPECT_EQ(main->context_menus[0], (Point{rect.left + 40, rect.top + 50}));
}

TEST_F(SkinnedWindowTest, CloseButtonClosesThePanelAndStoresItsState) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    EXPECT_TRUE(panel->IsOpened());
    const SkinButton* close = panel->CloseButton();
    // The button is 10x10 and starts at y = 2, so 3 to the right of its left edge and y = 5 is
    // inside it.
    skin.platform.Click(*panel->Native(), {static_cast<int>(close->X()) + 3, 5});
    EXPECT_EQ(panel->close_calls, 1);
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_FALSE(panel->IsVisibleFlag());
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_FALSE(panel->Native()->IsVisible());
    EXPECT_EQ(SkinnedWindow::ShownWindows().size(), 1u);
    // Closing takes the panel out of both lists although the object still exists, so it can be
    // queried here.
    EXPECT_EQ(SkinnedWindow::AllWindows().size(), 1u);
    EXPECT_FALSE(FindWindowState("KeyboardWindow")->visible);
    // The position is stored together with the visibility, under the window's name.
    EXPECT_EQ(FindWindowState("KeyboardWindow")->x, panel->WindowRect().left);
}

TEST_F(SkinnedWindowTest, CloseRequestOfAnyWindowClosesTheMainWindow) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    // The request takes effect when the pending events are processed. Unlike the panel's own close
    // button, it ends at the main window.
    skin.platform.PostCloseRequest(panel->Native()->Handle());
    skin.platform.ProcessPendingEvents();
    EXPECT_EQ(main->close_calls, 1);
    EXPECT_EQ(panel->close_calls, 0);
}

TEST_F(SkinnedWindowTest, ActivationMarksTheOtherWindowsInactive) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    skin.platform.Click(*main->Native(), {100, 30});
    EXPECT_FALSE(main->IsInactive());
    EXPECT_TRUE(panel->IsInactive());
    // The second click reverses the roles, showing that the flag is cleared again on activation
    // and not just set.
    skin.platform.Click(*panel->Native(), {100, 100});
    EXPECT_TRUE(main->IsInactive());
    EXPECT_FALSE(panel->IsInactive());
}

TEST_F(SkinnedWindowTest, HoverLooksFollowThePeriodicCheckAfterThePointerLeft) {
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    SkinButton* close = panel->CloseButton();
    const Rect rect = panel->WindowRect();
    skin.platform.MouseMoveTo({rect.left + static_cast<int>(close->X()) + 2, rect.top + 4});
    EXPECT_EQ(close->CurrentSequence(), SkinButton::LOOK_HOVER);
    // Moves the pointer without a move event, unlike MouseMoveTo. The window can notice this only
    // by its periodic check, for which the 300 ms leave time.
    skin.platform.Desktop().SetCursorPosition({rect.left - 100, rect.top});
    skin.platform.AdvanceTime(300);
    EXPECT_EQ(close->CurrentSequence(), SkinButton::LOOK_NORMAL);
}

TEST_F(SkinnedWindowTest, ToolTipShowsTheHoverTextAfterARestUnlessSwitchedOff) {
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    const Rect rect = panel->WindowRect();
    const Point over_close{rect.left + static_cast<int>(panel->CloseButton()->X()) + 2,
                           rect.top + 4};
    skin.platform.MouseMoveTo(over_close);
    // The text is chosen as soon as the pointer arrives; the tooltip itself appears after the
    // pointer has rested.
    EXPECT_EQ(panel->ShownToolTipText(), "Close");
    ToolTip* tooltip = panel->WindowToolTip();
    EXPECT_FALSE(tooltip->IsShown());
    skin.platform.AdvanceTime(600);
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->Text(), "Close");
    EXPECT_GE(tooltip->Bounds().top, over_close.y);
    skin.platform.MouseMoveTo({rect.left - 50, rect.top - 50});
    skin.platform.AdvanceTime(60);
    EXPECT_FALSE(tooltip->IsShown()) << "leaving the window hides it";

    // This switch is process-wide. The checks up to the line that turns it on again are EXPECTs,
    // which do not leave the test, so a failure there cannot keep tooltips off for later tests.
    SetToolTipsEnabled(false);
    panel->SetWindowToolTipText("window text");
    skin.platform.MouseMoveTo({rect.left + 100, rect.top + 100});
    skin.platform.AdvanceTime(600);
    EXPECT_FALSE(tooltip->IsShown());
    EXPECT_EQ(panel->ShownToolTipText(), "Close") << "no update while switched off";
    SetToolTipsEnabled(true);
}

// An error appears as one types, with the pointer at rest: no move tells the
// window, the periodic hover check does. A key hides the tooltip until the
// pointer moves again, wherever it rests.
TEST_F(SkinnedWindowTest, ToolTipTakesTextsThatChangeWhileThePointerRestsAndComesBackAfterAKey) {
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    ToolTip* tooltip = panel->WindowToolTip();
    const Rect rect = panel->WindowRect();
    const Point on_no_control{rect.left + 100, rect.top + 100};
    skin.platform.MouseMoveTo(on_no_control);
    skin.platform.AdvanceTime(1000);
    EXPECT_FALSE(tooltip->IsShown()) << "no text, no tooltip";

    panel->SetWindowToolTipText("window text");
    // Two waits follow each other: the hover check has to notice the new text, then the show delay
    // runs. The extra 60 ms leave room for timer ticks.
    skin.platform.AdvanceTime(SkinnedWindow::HOVER_CHECK_MS + ToolTip::SHOW_DELAY_MS + 60);
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->Text(), "window text");

    // Makes the panel active so that it receives the key. The click is at the point where the
    // pointer already rests.
    skin.platform.Click(*panel->Native(), {100, 100});
    skin.platform.KeyPress('X');
    EXPECT_FALSE(tooltip->IsShown());
    skin.platform.MouseMoveTo(on_no_control);
    skin.platform.AdvanceTime(1000);
    EXPECT_FALSE(tooltip->IsShown()) << "a move to the same place is no move";
    // Three pixels are enough to count as a move. The text is already known, so the show delay
    // alone has to pass.
    skin.platform.MouseMoveTo({on_no_control.x + 3, on_no_control.y});
    skin.platform.AdvanceTime(ToolTip::SHOW_DELAY_MS + 60);
    EXPECT_TRUE(tooltip->IsShown());

    // A button's text that changes while the pointer rests on it.
    SkinButton* close = panel->CloseButton();
    skin.platform.MouseMoveTo({rect.left + static_cast<int>(close->X()) + 2, rect.top + 4});
    // With the tooltip already visible, a new control changes its text at once, without another
    // delay.
    EXPECT_EQ(tooltip->Text(), "Close");
    close->SetToolTip("Close it");
    skin.platform.AdvanceTime(SkinnedWindow::HOVER_CHECK_MS + 60);
    EXPECT_EQ(tooltip->Text(), "Close it");
}

TEST_F(SkinnedWindowTest, DoubleClicksAndTheWheelReachAListOnTheWindow) {
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    // The window takes ownership of the list; the returned pointer is just for access and has the
    // type that was passed in.
    auto* list = static_cast<SkinnedListBox*>(
        panel->AddControl(std::make_unique<SkinnedListBox>(panel.get())));
    for (int row = 0; row < 20; ++row)
        list->AddString("row");
    list->SetBounds(Rect::FromSize(10, 30, 200, 60));
    int double_clicked = -1;
    list->SetDoubleClickHandler([&](int row) { double_clicked = row; });
    skin.platform.AdvanceTime(1000);
    // Rows are 15 high and the list starts at y = 30, so y = 47 falls in row 1: 17 / 15 = 1. Two
    // clicks at the same place with no time between them make the double click.
    skin.platform.Click(*panel->Native(), {50, 30 + 15 + 2});
    skin.platform.Click(*panel->Native(), {50, 30 + 15 + 2});
    EXPECT_EQ(double_clicked, 1);
    EXPECT_EQ(panel->WindowRect().Height(), 148) << "a double click on a control never rolls up";
    const Rect rect = panel->WindowRect();
    skin.platform.MouseWheelAt({rect.left + 50, rect.top + 40}, -2);
    // Two notches scroll three rows each. With 20 rows and four visible the top could go up to 16,
    // so the 6 is not cut off by the end of the list.
    EXPECT_EQ(list->TopIndex(), 6);
}

TEST_F(SkinnedWindowTest, PaintRequestsAndTicksPresentOnlyWhatIsNeeded) {
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    HeadlessWindow& native = NativeOf(*panel);
    // Lets the first painting finish, so that the log cleared next does not pick up its presents.
    skin.platform.AdvanceTime(100);
    native.ClearPresentLog();
    skin.platform.AdvanceTime(300);
    EXPECT_EQ(native.PresentCount(), 0) << "a static window presents nothing per tick";
    // A paint request is answered with exactly the requested rectangle, without waiting for a
    // timer tick.
    native.Invalidate(Rect::FromSize(10, 10, 20, 20));
    skin.platform.ProcessPendingEvents();
    ASSERT_EQ(native.PresentedRects().size(), 1u);
    EXPECT_EQ(native.PresentedRects()[0], Rect::FromSize(10, 10, 20, 20));
    native.ClearPresentLog();
    // Changes the look of the button without any mouse event. The next tick, 30 ms later, must
    // find the change and present the button's 10x10 area and no more.
    panel->CloseButton()->SetLatched(true);
    skin.platform.AdvanceTime(30);
    ASSERT_EQ(native.PresentedRects().size(), 1u);
    EXPECT_EQ(native.PresentedRects()[0], Rect::FromSize(308, 2, 10, 10)) << "only the button";
    EXPECT_EQ(native.Pixel(310, 5), static_cast<std::uint32_t>(CLOSE_PRESSED));
}

} // namespace
} // namespace orvela
