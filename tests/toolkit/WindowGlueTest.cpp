/*
 * Checks how windows snap together, how panels follow the main window, and how rolling a window up
 * shifts the stack below it. The fixture shows a main window covering x 100 to 420 and y 100 to
 * 152, and tests put panels against its edges or each other. Contact found after a Resize sets the
 * glue flags, and later changes of the main window act on a panel through them. Drags and double
 * clicks go through the simulated platform, so they take the same path as real mouse input.
 */
#include "toolkit/WindowGlue.h"

#include "tests/toolkit/TestWindows.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using namespace orvela::testing;

// Both axes must be within 9 at once. A 50 x 50 window at (209, 109) is 9 from the right edge and
// 9 from the top, so it moves to (200, 100). At (200, 110) it already touches the edge, but the
// tops are 10 apart and it stays.
TEST(AttachTest, AttachesWithinNinePixelsOfACornerArrangement) {
    const Rect other{100, 100, 200, 150}; // L, T, R, B
    struct Case {
        const char* name;
        Point start;
        bool attached;
        Point end;
    } cases[] = {
        {"right of it, tops 9 apart", {209, 109}, true, {200, 100}},
        {"right of it, 10 apart", {210, 100}, false, {210, 100}},
        {"on its right edge, tops 10 apart", {200, 110}, false, {200, 110}},
        {"below it, left edges 3 apart", {103, 155}, true, {100, 150}},
        {"above-left corner", {46, 52}, true, {50, 50}},
        {"left of it, bottoms aligned", {41, 91}, true, {50, 100}},
        {"far away", {400, 400}, false, {400, 400}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Attach changes the coordinates in place, so it gets copies and the row keeps its start.
        int x = row.start.x;
        int y = row.start.y;
        EXPECT_EQ(Attach(x, y, 50, 50, other), row.attached);
        EXPECT_EQ((Point{x, y}), row.end);
    }
}

class WindowGlueTest : public WindowTestBase {
protected:
    void SetUp() override {
        main = MakeMainWindow();
        main->ShowPanel(); // at (100, 100), 320 x 52
    }
    // Shows a panel and puts it exactly at (x, y); on the way it loses the
    // contact of the place where it opened, so it carries no flags from there.
    void Place(SkinnedWindow& window, int x, int y) {
        window.ShowPanel();
        const Rect rect = window.WindowRect();
        // Far from the other windows, so the flags gained when the panel opened are cleared before
        // the real move.
        window.Resize(5000, 5000, rect.Width(), rect.Height(), false);
        window.Resize(x, y, window.WindowRect().Width(), window.WindowRect().Height(), false);
    }
    static GlueFlags Flags(bool move, bool resize_x, bool resize_y) {
        GlueFlags flags;
        flags.move = move;
        flags.resize_x = resize_x;
        flags.resize_y = resize_y;
        return flags;
    }
    // Compares the three flags that say how a panel follows; the separate glued flag is left to
    // the tests that need it.
    static void ExpectFlags(const SkinnedWindow& window, GlueFlags expected) {
        EXPECT_EQ(window.Glue().move, expected.move);
        EXPECT_EQ(window.Glue().resize_x, expected.resize_x);
        EXPECT_EQ(window.Glue().resize_y, expected.resize_y);
    }
    // Panels are locals of the test body, so they are destroyed before this window.
    std::unique_ptr<TestWindow> main;
};

// The history panel is 320 x 100. At (0, 0) its bottom touches the main window's top at 100; at
// (-220, 120) its right edge is at 100. At (420, 0) it meets just a corner, which counts as a move
// and not as following the width.
TEST_F(WindowGlueTest, RecomputeGlueNamesHowAPanelFollowsTheMainWindow) {
    struct Case {
        const char* name;
        Point at;
        GlueFlags expected;
    } cases[] = {
        {"below, overlapping horizontally", {150, 152}, Flags(false, false, true)},
        {"right of it", {420, 120}, Flags(false, true, false)},
        {"above it", {0, 0}, Flags(true, false, false)},
        {"left of it", {-220, 120}, Flags(true, false, false)},
        {"touching its top-right corner", {420, 0}, Flags(true, false, false)},
        {"no contact", {700, 600}, Flags(false, false, false)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ResetWindowStates(); // no flags carried over from the previous row
        auto panel = MakeHistoryWindow();
        Place(*panel, row.at.x, row.at.y);
        ASSERT_EQ(panel->WindowRect().left, row.at.x);
        ASSERT_EQ(panel->WindowRect().top, row.at.y);
        ExpectFlags(*panel, row.expected);
        // Closed so that it is no longer a contact for the next row's panel.
        panel->CloseWindow();
    }
}

TEST_F(WindowGlueTest, FlagsReachThroughChainsAndAccumulateWhileInContact) {
    auto first = MakeHistoryWindow();
    auto second = MakeKeyboardWindow();
    Place(*first, 100, 152);
    // The first panel ends at 152 + 100 = 252, so the second touches it and not the main window,
    // yet gets the same flag.
    Place(*second, 100, 252);
    // Below a panel that is below the main window.
    ExpectFlags(*second, Flags(false, false, true));

    auto side = MakeMemoryWindow();
    Place(*side, 420, 100);
    ExpectFlags(*side, Flags(false, true, false));
    side->Resize(420, 0, 320, 100, false);
    // Above the main window now, and keeps resize-x from its place beside it.
    ExpectFlags(*side, Flags(true, true, false));
    side->Resize(800, 600, 320, 100, false);
    ExpectFlags(*side, Flags(false, false, false));
}

TEST_F(WindowGlueTest, GluedPanelsFollowMainWindowMovesAndSizeChanges) {
    auto below = MakeHistoryWindow();
    auto beside = MakeMemoryWindow();
    Place(*below, 100, 152);
    Place(*beside, 420, 100);
    // The panel below follows the height, from 152 to 172. The one beside it follows the width in
    // the next step, from 420 to 460.
    main->Resize(100, 100, 320, 72, false);
    EXPECT_EQ(below->WindowRect().top, 172) << "growing by 20 in height moves it down by 20";
    EXPECT_EQ(beside->WindowRect().left, 420);
    main->Resize(100, 100, 360, 72, false);
    EXPECT_EQ(beside->WindowRect().left, 460) << "follows the width";
    EXPECT_EQ(below->WindowRect().left, 100);
    // A plain move by (30, -10) carries both panels along: the lower from (100, 172) to (130,
    // 162), the side one from (460, 100) to (490, 90).
    main->Resize(130, 90, 360, 72, false);
    EXPECT_EQ(below->WindowRect(), Rect::FromSize(130, 162, 320, 100));
    EXPECT_EQ(beside->WindowRect(), Rect::FromSize(490, 90, 320, 100));
}

TEST_F(WindowGlueTest, GluedPanelSnapsWithinTenPixelsAndComesAwayPastTheLimitOfPull) {
    auto target = MakeHistoryWindow();
    Place(*target, 600, 400); // its right edge is at 920
    auto panel = MakeMemoryWindow();
    Place(*panel, 1000, 400);
    // Set by hand, because the panel touches nothing yet and a glued window snaps within 10 pixels
    // where an unglued one needs 9.
    target->Glue().glued = true;
    panel->Glue().glued = true;

    const Rect start = panel->WindowRect();
    Point mouse{start.left + 50, start.top + 50};
    skin.platform.AdvanceTime(1000);
    skin.platform.MouseMoveTo(mouse);
    skin.platform.MouseDownAt(mouse, MouseButton::Left);
    mouse.x -= 1000 - 927; // the left edge would land 7 pixels right of the target
    skin.platform.MouseMoveTo(mouse);
    EXPECT_EQ(panel->WindowRect().left, 920) << "snapped onto the edge";
    EXPECT_TRUE(panel->Glue().glued);
    // The mouse asks for left edges of 928, 929 and 930, a pull of 8 to 10 from the edge at 920,
    // and the panel holds.
    for (int step = 0; step < 3; ++step) {
        mouse.x += 1;
        skin.platform.MouseMoveTo(mouse);
        EXPECT_EQ(panel->WindowRect().left, 920) << "pull " << 8 + step;
    }
    mouse.x += 1; // the pull reaches 11
    skin.platform.MouseMoveTo(mouse);
    EXPECT_FALSE(panel->Glue().glued);
    EXPECT_EQ(panel->WindowRect().left, 931) << "jumps to where the mouse is";
    // The wanted left edge is now 930. A gap of 10 is too wide for an unglued window, so it does
    // not snap back.
    mouse.x -= 1;
    skin.platform.MouseMoveTo(mouse);
    EXPECT_EQ(panel->WindowRect().left, 930) << "an unglued window attaches only within 9";
    skin.platform.MouseUpAt(mouse, MouseButton::Left);
}

TEST_F(WindowGlueTest, UngluedWindowsAttachWhenDraggedNear) {
    auto target = MakeHistoryWindow();
    Place(*target, 600, 400);
    for (const int gap : {10, 9}) {
        SCOPED_TRACE(gap);
        auto panel = MakeKeyboardWindow();
        Place(*panel, 1000, 700);
        // Cleared in each round so that the flags read afterwards come from this drag.
        target->Glue().glued = false;
        panel->Glue().glued = false;
        const Rect rect = panel->WindowRect();
        // The drag aims at (930, 410) for a gap of 10 and at (929, 409) for 9. Only the second is
        // close enough, and it snaps to the target's top right corner at (920, 400).
        Drag(*panel, {50, 50}, 920 + gap - rect.left, 400 + gap - rect.top);
        const bool attached = gap <= 9;
        EXPECT_EQ(panel->Glue().glued, attached);
        EXPECT_EQ(target->Glue().glued, attached);
        EXPECT_EQ(panel->WindowRect().left, attached ? 920 : 920 + gap);
        EXPECT_EQ(panel->WindowRect().top, attached ? 400 : 400 + gap);
        panel->CloseWindow();
    }
}

TEST_F(WindowGlueTest, LowestWindowCornerIsTheOpenWindowWithTheGreatestBottom) {
    EXPECT_EQ(LowestWindowCorner(), (Point{100, 152}));
    auto panel = MakeHistoryWindow();
    Place(*panel, 40, 500);
    // The result pairs the window's left edge with its bottom edge, here 500 + 100 = 600.
    EXPECT_EQ(LowestWindowCorner(), (Point{40, 600}));
    panel->SetVisibleFlag(false);
    EXPECT_EQ(LowestWindowCorner(), (Point{100, 152})) << "windows not open do not count";
    // The main window's bottom is now at -200 + 52 = -148, so with the panel closed no window
    // counts.
    main->Resize(100, -200, 320, 52, false);
    panel->CloseWindow();
    EXPECT_EQ(LowestWindowCorner(), (Point{0, 0})) << "only bottom edges above 0 count";
}

class RollUpTest : public WindowGlueTest {
protected:
    void DoubleClickCaption(SkinnedWindow& window) {
        // Separates this pair of clicks from an earlier one. The two clicks then follow with no
        // time between them and make one double click, at y = 5 inside the 18-pixel caption.
        skin.platform.AdvanceTime(1000);
        skin.platform.Click(*window.Native(), {60, 5});
        skin.platform.Click(*window.Native(), {60, 5});
    }
};

TEST_F(RollUpTest, RollsUpToTheCaptionAndCarriesTheStackBelow) {
    auto rolled = MakeHistoryWindow();
    auto middle = MakeMemoryWindow();
    auto bottom = MakeKeyboardWindow();
    Place(*rolled, 100, 152);
    Place(*middle, 100, 252);
    Place(*bottom, 100, 352);
    // Placing the panels edge to edge is enough to glue them; the test never sets the flag itself.
    ASSERT_TRUE(middle->Glue().glued && bottom->Glue().glued);

    DoubleClickCaption(*rolled);
    EXPECT_EQ(rolled->WindowRect().Height(), 18);
    EXPECT_TRUE(rolled->IsRolledUp());
    // Rolling up takes away 100 - 18 = 82, so the stack moves from 252 to 170 and from 352 to 270.
    // Unrolling adds the 82 back.
    EXPECT_EQ(middle->WindowRect().top, 170);
    EXPECT_EQ(bottom->WindowRect().top, 270);
    EXPECT_EQ(FindWindowState("HistoryWindow")->size_before_rollup, 100);

    DoubleClickCaption(*rolled);
    EXPECT_EQ(rolled->WindowRect().Height(), 100);
    EXPECT_EQ(middle->WindowRect().top, 252);
    EXPECT_EQ(bottom->WindowRect().top, 352);
}

TEST_F(RollUpTest, CascadeMovesEachWindowOnceWhenTheChangeEqualsAHeight) {
    auto rolled = MakeHistoryWindow();
    Place(*rolled, 100, 152);
    DoubleClickCaption(*rolled); // now 18 high; unrolling adds 82
    // The strip is as high as the change. It moves from 170 to 252, exactly where the window below
    // it stood, so a cascade that looked for windows again by their new position would move it
    // twice, to 334.
    auto strip = MakeStripWindow(82);
    auto bottom = MakeKeyboardWindow();
    Place(*strip, 100, 170);
    Place(*bottom, 100, 252);
    ASSERT_TRUE(strip->Glue().glued && bottom->Glue().glued);

    DoubleClickCaption(*rolled);
    EXPECT_EQ(rolled->WindowRect().Height(), 100);
    EXPECT_EQ(strip->WindowRect().top, 252) << "moved once, though its new top is in the set";
    EXPECT_EQ(bottom->WindowRect().top, 334);
}

TEST_F(RollUpTest, DoubleClickBelowTheCaptionOrWithoutCaptionDoesNotRollUp) {
    auto panel = MakeHistoryWindow();
    Place(*panel, 100, 152);
    skin.platform.AdvanceTime(1000);
    // y = 40 is below the 18-pixel caption. The main window has no caption, so there even y = 5
    // does not roll it up.
    skin.platform.Click(*panel->Native(), {60, 40});
    skin.platform.Click(*panel->Native(), {60, 40});
    EXPECT_EQ(panel->WindowRect().Height(), 100);
    skin.platform.AdvanceTime(1000);
    skin.platform.Click(*main->Native(), {60, 5});
    skin.platform.Click(*main->Native(), {60, 5});
    EXPECT_EQ(main->WindowRect().Height(), 52);
}

} // namespace
} // namespace orvela
