/*
 * Runs popup menus on a headless platform, with simulated mouse and key input driving a tracker
 * that keeps one level for each open menu. The fixture builds a small model with a submenu and
 * converts it for the skinned menu that the trackers show. A finished menu reports its command
 * through a callback, or as the return value of Track, and 0 stands for no choice. While a tracker
 * is open it is also reachable through MenuTracker::Active, which is null again once it closes.
 */
#include "toolkit/MenuTracker.h"

#include "platform/headless/HeadlessWindow.h"
#include "tests/toolkit/TestWindows.h"
#include "toolkit/MenuModel.h"
#include "toolkit/SkinnedMenu.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using namespace orvela::testing;

// Items are 20 pixels high (no background picture): Copy 0..19, separator
// 20..39, Skins 40..59 (a submenu), Close 60..79.
class MenuTrackerTest : public WindowTestBase {
protected:
    void SetUp() override {
        model.AddItem(11, "Copy\tCtrl+C");
        model.AddSeparator();
        MenuModel& skins = model.AddSubmenu("Skins");
        skins.AddItem(21, "Default");
        skins.AddItem(22, "Paper");
        model.AddItem(12, "Close");
        // The trackers receive only the menu, so the model is filled, submenu included, and
        // attached here before any test opens one.
        menu.ConvertToOwnerDraw(model);
    }
    // The level must be open, since its bounds are read. The point lies 5 pixels into the item's
    // row: item 2 of a menu at (200, 150) gives (210, 195).
    Point ItemPoint(const MenuTracker& tracker, int level, int item) const {
        const Rect bounds = tracker.LevelBounds(level);
        return {bounds.left + 10, bounds.top + item * 20 + 5};
    }
    MenuModel model;
    SkinnedMenu menu{nullptr, ""};
    std::vector<int> done;
};

TEST_F(MenuTrackerTest, HoverOpensTheSubmenuAndAClickChoosesItsCommand) {
    MenuTracker tracker(menu, {200, 150}, [&](int command) { done.push_back(command); });
    ASSERT_TRUE(tracker.Open());
    EXPECT_EQ(MenuTracker::Active(), &tracker);
    // As wide as its widest item, "Copy" with its shortcut.
    EXPECT_EQ(tracker.LevelBounds(0), Rect::FromSize(200, 150, menu.MeasureItem(0).width, 80));
    EXPECT_GE(menu.MeasureItem(0).width, menu.MeasureItem(3).width);
    // Moving over Skins is enough to open its submenu; no button is pressed.
    skin.platform.MouseMoveTo(ItemPoint(tracker, 0, 2));
    ASSERT_EQ(tracker.LevelCount(), 2);
    EXPECT_EQ(tracker.LevelBounds(1).left, tracker.LevelBounds(0).right);
    // The submenu's top lines up with the row that opened it, two rows of 20 pixels down.
    EXPECT_EQ(tracker.LevelBounds(1).top, 150 + 40);
    skin.platform.MouseMoveTo(ItemPoint(tracker, 1, 1));
    EXPECT_EQ(tracker.SelectedItem(1), 1);
    skin.platform.MouseDownAt(ItemPoint(tracker, 1, 1), MouseButton::Left);
    skin.platform.MouseUpAt(ItemPoint(tracker, 1, 1), MouseButton::Left);
    EXPECT_EQ(done, (std::vector<int>{22}));
    EXPECT_FALSE(tracker.IsOpen());
    EXPECT_EQ(MenuTracker::Active(), nullptr);
    for (HeadlessWindow* window : skin.platform.Windows())
        EXPECT_FALSE(window->IsVisible());
}

TEST_F(MenuTrackerTest, HoveringAnotherItemClosesTheSubmenu) {
    MenuTracker tracker(menu, {200, 150});
    tracker.Open();
    skin.platform.MouseMoveTo(ItemPoint(tracker, 0, 2));
    ASSERT_EQ(tracker.LevelCount(), 2);
    skin.platform.MouseMoveTo(ItemPoint(tracker, 0, 3));
    EXPECT_EQ(tracker.LevelCount(), 1);
    EXPECT_EQ(tracker.SelectedItem(0), 3);
    skin.platform.MouseMoveTo(ItemPoint(tracker, 0, 1));
    EXPECT_EQ(tracker.SelectedItem(0), -1) << "a separator is never selected";
}

TEST_F(MenuTrackerTest, AClickOutsideClosesTheMenuChoosingNothing) {
    MenuTracker tracker(menu, {200, 150}, [&](int command) { done.push_back(command); });
    tracker.Open();
    skin.platform.MouseMoveTo(ItemPoint(tracker, 0, 0));
    // The menu ends at y = 150 + 80 = 230, so this point is outside it. The callback still runs,
    // once, with 0.
    skin.platform.MouseDownAt({700, 700}, MouseButton::Left);
    skin.platform.MouseUpAt({700, 700}, MouseButton::Left);
    EXPECT_EQ(done, (std::vector<int>{0}));
    EXPECT_EQ(tracker.Result(), 0);
}

TEST_F(MenuTrackerTest, KeysOfTheActiveWindowDriveTheMenuWithoutDeactivatingIt) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    // Simulated keys go to the active window, so the main window has to be activated before the
    // menu opens.
    skin.platform.Click(*main->Native(), {100, 30});
    ASSERT_TRUE(main->Native()->IsActive());
    MenuTracker tracker(menu, {200, 150}, [&](int command) { done.push_back(command); });
    tracker.Open();
    skin.platform.MouseMoveTo(ItemPoint(tracker, 0, 0));
    skin.platform.MouseDownAt(ItemPoint(tracker, 0, 1), MouseButton::Left); // separator
    EXPECT_TRUE(main->Native()->IsActive()) << "the popup takes no activation";
    EXPECT_FALSE(main->IsInactive());
    // Up and Down skip the separator, going between 0 and 2, and wrap between 0 and 3. Right and
    // Enter on Skins both open the submenu with its first item selected; Left and Escape close it
    // and return to item 2.
    struct Step {
        int key;
        int levels;
        int selected; // in the deepest level
    } steps[] = {
        {KeyCode::DOWN, 1, 2},   {KeyCode::RIGHT, 2, 0}, {KeyCode::DOWN, 2, 1},
        {KeyCode::LEFT, 1, 2},   {KeyCode::UP, 1, 0},    {KeyCode::UP, 1, 3},
        {KeyCode::DOWN, 1, 0},   {KeyCode::DOWN, 1, 2},  {KeyCode::ENTER, 2, 0},
        {KeyCode::ESCAPE, 1, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "key " << step.key);
        skin.platform.KeyPress(step.key);
        // Stops the test before a level that is not open is asked for its selection.
        ASSERT_EQ(tracker.LevelCount(), step.levels);
        EXPECT_EQ(tracker.SelectedItem(step.levels - 1), step.selected);
    }
    EXPECT_TRUE(done.empty());
    // The steps end on Skins, so one Up passes the separator to Copy, whose command is 11.
    skin.platform.KeyPress(KeyCode::UP);
    skin.platform.KeyPress(KeyCode::ENTER);
    EXPECT_EQ(done, (std::vector<int>{11}));
    EXPECT_EQ(main->close_calls, 0) << "Escape closed only the submenu";
}

TEST_F(MenuTrackerTest, EscapeAtTheTopLevelChoosesNothing) {
    MenuTracker tracker(menu, {200, 150}, [&](int command) { done.push_back(command); });
    tracker.Open();
    // Called on the tracker directly, so no active window is needed to pass the key on.
    tracker.OnKeyDown(KeyCode::ESCAPE);
    EXPECT_EQ(done, (std::vector<int>{0}));
}

TEST_F(MenuTrackerTest, LevelsStayOnScreenNearItsEdges) {
    // Opened here, 80 pixels of height would reach y = 1090, so the menu has to move to stay
    // within 1280 x 1024.
    MenuTracker tracker(menu, {1270, 1010});
    ASSERT_TRUE(tracker.Open());
    const Rect top = tracker.LevelBounds(0);
    EXPECT_EQ(top.right, 1280);
    EXPECT_EQ(top.bottom, 1024);
    // With nothing selected, the first Down selects Copy and the second skips to Skins, which
    // Right then opens.
    tracker.OnKeyDown(KeyCode::DOWN);
    tracker.OnKeyDown(KeyCode::DOWN);
    tracker.OnKeyDown(KeyCode::RIGHT);
    ASSERT_EQ(tracker.LevelCount(), 2);
    const Rect sub = tracker.LevelBounds(1);
    EXPECT_EQ(sub.right, top.left) << "opens to the left when the right side has no room";
    EXPECT_LE(sub.bottom, 1024);
}

TEST_F(MenuTrackerTest, TrackRunsANestedLoopAndReturnsTheCommand) {
    auto main = MakeMainWindow();
    main->ShowPanel();
    skin.platform.Click(*main->Native(), {100, 30});
    std::vector<int> keys{KeyCode::DOWN, KeyCode::DOWN, KeyCode::DOWN, KeyCode::ENTER};
    std::size_t next = 0;
    // Feeds one key each time the nested loop runs idle; returning false once the keys are used up
    // lets the loop end. Three Downs go through items 0, 2 and 3, and Enter chooses Close, command
    // 12.
    skin.platform.SetIdleHandler([&] {
        if (next == keys.size())
            return false;
        skin.platform.KeyPress(keys[next++]);
        return true;
    });
    EXPECT_EQ(MenuTracker::Track(menu, {200, 150}), 12);
    EXPECT_EQ(MenuTracker::Active(), nullptr);
    // The handler refers to local variables of this test, so it is removed before they go; without
    // it the next loop ends with no input.
    skin.platform.SetIdleHandler({});
    EXPECT_EQ(MenuTracker::Track(menu, {200, 150}), 0) << "a loop that ends chooses nothing";
}

} // namespace
} // namespace orvela
