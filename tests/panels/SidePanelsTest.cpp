// The side panels and the game windows as windows of the calculator: opened and
// closed by their shortcuts, commands and buttons, glued under the main window
// and following it, rolled up by their caption, hidden by the bar, reaped once
// closed, and reopened where they were at the next start.

#include "calculator/MainWindow.h"
#include "calculator/SideWindowFactory.h"
#include "platform/headless/HeadlessWindow.h"
#include "tests/calculator/MainWindowFixture.h"
#include "toolkit/SkinButton.h"
#include "toolkit/WindowState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace orvela {
namespace {

// Exercises the side windows on the headless platform, with a table of cases for opening and
// closing and separate tests for gluing, rolling up, the bar, restarts and staying on top.
// Commands change visibility at once, but a closed window is deleted only on a later timer tick. A
// pointer from Panel therefore stays usable until Tick and has to be fetched again afterwards.
// Restart returns the main window to use from then on, so rectangles needed later are copied
// before it. Whether a window was open is kept in a window state found by skin name.
struct PanelCase {
    PanelKind kind;
    int shortcut;
    const char* skin_name;
    int width;
    int height;
    bool resizable;
};

// The letters are pressed with Ctrl. The sizes are those a window has on its first opening, and
// the order matters little because the loop closes and deletes one window before it opens the
// next.
const PanelCase PANELS[] = {
    {PanelKind::History, 'H', "HistoryWindow", 320, 100, true},
    {PanelKind::Keyboard, 'K', "KeyboardWindow", 320, 148, false},
    {PanelKind::Memory, 'M', "MemoryWindow", 320, 100, false},
    {PanelKind::Statistics, 'S', "Stat1Window", 320, 200, false},
    {PanelKind::Orbzap, 'B', "GameWindow", 320, 333, false},
    {PanelKind::Convert, 'O', "ConvertWindow", 320, 100, false},
    {PanelKind::Pushjewel, 'G', "GameWindow2", 320, 333, false},
};

class SidePanelsTest : public testing::MainWindowFixture {
protected:
    void Control(int key) { m_platform.KeyDown(key, MODIFIER_CONTROL); }
    // Advances the clock by one timer interval, which is enough for the main window to delete the
    // windows that were closed.
    void Tick() { m_platform.AdvanceTime(SkinnedWindow::TIMER_INTERVAL_MS); }
    // Builds the menu anew before looking, so the check mark reflects the present state and not
    // that of an earlier build. A command missing from the menu counts as unchecked.
    bool MenuChecks(int command) {
        EXPECT_TRUE(m_window->BuildMainMenu(MenuPart::Whole));
        const MenuItem* item = m_window->Menu().Model().FindCommand(command);
        return item != nullptr && item->checked;
    }
    // Read afresh at each use, so expectations written after a move refer to the new position.
    Rect MainRect() const { return m_window->WindowRect(); }
};

TEST_F(SidePanelsTest, ShortcutOpensEachWindowGluedUnderTheMainWindowAndTogglesItAway) {
    MainWindow& window = Open();
    for (const PanelCase& panel_case : PANELS) {
        SCOPED_TRACE(panel_case.skin_name);
        Control(panel_case.shortcut);
        SideWindow* panel = window.Panel(panel_case.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetSkinName(), panel_case.skin_name);
        EXPECT_TRUE(panel->IsVisibleFlag());
        EXPECT_TRUE(panel->IsOpened());
        EXPECT_TRUE(panel->Native()->IsVisible());
        EXPECT_EQ(panel->IsResizable(), panel_case.resizable);
        EXPECT_NE(panel->CloseButton(), nullptr);
        // The cast relies on the tests running on the headless platform, whose window class
        // exposes the task list flag.
        EXPECT_FALSE(static_cast<HeadlessWindow*>(panel->Native())->InTaskList());
        // Opened under the main window at its initial size, following the main window.
        const Rect rect = panel->WindowRect();
        EXPECT_EQ(rect.left, MainRect().left);
        // This holds for each case only because the previous window is gone by now. A window still
        // open would push the next one below itself.
        EXPECT_EQ(rect.top, MainRect().bottom);
        EXPECT_EQ(rect.Width(), panel_case.width);
        EXPECT_EQ(rect.Height(), panel_case.height);
        EXPECT_TRUE(panel->Glue().resize_y);
        EXPECT_TRUE(MenuChecks(PanelCommand(panel_case.kind)));

        Control(panel_case.shortcut);
        // The pointer is still valid here: closing hides the window, and the deletion waits for
        // the tick below.
        EXPECT_FALSE(panel->IsVisibleFlag());
        EXPECT_FALSE(panel->IsOpened());
        EXPECT_FALSE(panel->Native()->IsVisible());
        EXPECT_FALSE(MenuChecks(PanelCommand(panel_case.kind)));
        Tick();
        EXPECT_EQ(window.Panel(panel_case.kind), nullptr) << "a closed window is deleted";
    }
}

TEST_F(SidePanelsTest, MenuCommandsAndTheDownButtonOpenTheirWindows) {
    MainWindow& window = Open();
    window.OnMenuCommand(MenuCommand::CONVERT);
    window.OnMenuCommand(MenuCommand::ORBZAP);
    ASSERT_NE(window.Panel(PanelKind::Convert), nullptr);
    ASSERT_NE(window.Panel(PanelKind::Orbzap), nullptr);
    // The second window opens under the lowest one.
    EXPECT_EQ(window.Panel(PanelKind::Orbzap)->WindowRect().top,
              window.Panel(PanelKind::Convert)->WindowRect().bottom);

    // The down button acts as a switch for the history panel, and its latch shows whether that
    // panel is open.
    window.OnControlClicked(window.DownButton());
    ASSERT_NE(window.Panel(PanelKind::History), nullptr);
    EXPECT_TRUE(window.DownButton()->IsLatched());
    window.OnControlClicked(window.DownButton());
    // No tick has passed, so the hidden panel still exists and can be asked for its flag.
    EXPECT_FALSE(window.Panel(PanelKind::History)->IsVisibleFlag());
    EXPECT_FALSE(window.DownButton()->IsLatched());
}

TEST_F(SidePanelsTest, GluedPanelsFollowTheMainWindowAndLooseOnesStay) {
    MainWindow& window = Open();
    Control('K');
    Control('M');
    SideWindow* keypad = window.Panel(PanelKind::Keyboard);
    SideWindow* memory = window.Panel(PanelKind::Memory);
    ASSERT_TRUE(keypad && memory);
    // The keypad was opened first, so the memory panel hangs below it and touches the main window
    // only through it.
    EXPECT_EQ(memory->WindowRect().top, keypad->WindowRect().bottom);

    // Chained under the keypad, the memory panel follows too.
    window.Resize(MainRect().left + 40, MainRect().top + 30, 320, 52, true);
    // MainRect now gives the moved position, 40 to the right and 30 down, and the keypad must have
    // arrived there too.
    EXPECT_EQ(keypad->WindowRect().left, MainRect().left);
    EXPECT_EQ(keypad->WindowRect().top, MainRect().bottom);
    EXPECT_EQ(memory->WindowRect().top, keypad->WindowRect().bottom);

    // Dragged far away, the memory panel no longer follows.
    memory->Resize(700, 500, 320, 100, true);
    // Moving the panel itself updates its glue, so the connection is already gone before the main
    // window moves again.
    EXPECT_FALSE(memory->Glue().AnyState());
    // Moves the main window by 10 more: the keypad goes along, while the memory panel keeps its
    // left edge at 700.
    window.Resize(MainRect().left + 10, MainRect().top, 320, 52, true);
    EXPECT_EQ(memory->WindowRect().left, 700);
    EXPECT_EQ(keypad->WindowRect().left, MainRect().left);
}

TEST_F(SidePanelsTest, CaptionDoubleClickRollsUpAndTheHistoryCommandUnrolls) {
    MainWindow& window = Open();
    Control('H');
    Control('K');
    SideWindow* history = window.Panel(PanelKind::History);
    SideWindow* keypad = window.Panel(PanelKind::Keyboard);
    ASSERT_TRUE(history && keypad);
    // Without a caption the clicks below would have nothing to hit, and the height checks would
    // mean nothing.
    ASSERT_GT(history->CaptionHeight(), 0);
    const int keypad_top = keypad->WindowRect().top;

    // No time passes between the two clicks, so they count as a double click.
    m_platform.Click(*history->Native(), {60, 5});
    m_platform.Click(*history->Native(), {60, 5});
    EXPECT_TRUE(history->IsRolledUp());
    EXPECT_EQ(history->WindowRect().Height(), history->CaptionHeight());
    // The keypad moves up by the height the history panel loses. With a caption of 14, for
    // example, that would be 100 - 14 = 86 pixels.
    EXPECT_EQ(keypad->WindowRect().top, keypad_top - (100 - history->CaptionHeight()));

    // The history command unrolls a rolled-up panel instead of hiding it.
    Control('H');
    EXPECT_TRUE(history->IsVisibleFlag());
    // Unrolling restores the full height, and the keypad returns to exactly where it was.
    EXPECT_EQ(history->WindowRect().Height(), 100);
    EXPECT_EQ(keypad->WindowRect().top, keypad_top);
}

TEST_F(SidePanelsTest, OpenPanelsReopenWhereTheyWereAtTheNextStart) {
    MainWindow& window = Open();
    Control('H');
    Control('S');
    Control('G');
    // A loose game window, away from the others.
    window.Panel(PanelKind::Pushjewel)->Resize(600, 400, 320, 333, true);
    // Copies, because these windows do not outlive the restart they are compared across.
    const Rect history = window.Panel(PanelKind::History)->WindowRect();
    const Rect statistics = window.Panel(PanelKind::Statistics)->WindowRect();

    MainWindow& restarted = Restart();
    ASSERT_NE(restarted.Panel(PanelKind::History), nullptr);
    ASSERT_NE(restarted.Panel(PanelKind::Statistics), nullptr);
    ASSERT_NE(restarted.Panel(PanelKind::Pushjewel), nullptr);
    // The keypad was not opened before the restart, so the saved state must not bring it up.
    EXPECT_EQ(restarted.Panel(PanelKind::Keyboard), nullptr);
    EXPECT_EQ(restarted.Panel(PanelKind::History)->WindowRect(), history);
    EXPECT_EQ(restarted.Panel(PanelKind::Statistics)->WindowRect(), statistics);
    // The latch has to be set from the reopened history panel, since nobody clicked the button in
    // this run.
    EXPECT_TRUE(restarted.DownButton()->IsLatched());
    // A window not connected to the main window reopens under the lowest one.
    EXPECT_EQ(restarted.Panel(PanelKind::Pushjewel)->WindowRect().top, statistics.bottom);

    // Ctrl+Q closes them all, and the next start opens none.
    Control('Q');
    for (PanelKind kind : ALL_PANEL_KINDS) {
        // Either outcome is right before the tick: the window was never opened and is null, or it
        // is closed but not yet deleted.
        if (const SideWindow* panel = restarted.Panel(kind)) {
            EXPECT_FALSE(panel->IsVisibleFlag()) << PanelSkinName(kind);
        }
    }
    Tick();
    EXPECT_FALSE(restarted.DownButton()->IsLatched());
    // The second restart shows that closing was saved as well, and not just opening.
    MainWindow& again = Restart();
    for (PanelKind kind : ALL_PANEL_KINDS)
        EXPECT_EQ(again.Panel(kind), nullptr) << PanelSkinName(kind);
}

TEST_F(SidePanelsTest, TheBarHidesOpenPanelsAndAPanelCommandBringsThemBack) {
    MainWindow& window = Open();
    Control('M');
    Control('O');
    window.ToggleSuperMin();
    // Under the bar the panels are deleted like closed ones. The difference is in the saved state,
    // which stays visible so that leaving the bar can reopen them.
    Tick();
    EXPECT_EQ(window.Panel(PanelKind::Memory), nullptr);
    EXPECT_EQ(window.Panel(PanelKind::Convert), nullptr);
    EXPECT_TRUE(FindWindowState("MemoryWindow")->visible) << "remembered as open";

    // The memory command leaves the bar, which reopens both; it does not hide memory again.
    Control('M');
    EXPECT_FALSE(window.IsSuperMin());
    ASSERT_NE(window.Panel(PanelKind::Memory), nullptr);
    ASSERT_NE(window.Panel(PanelKind::Convert), nullptr);
    EXPECT_TRUE(window.Panel(PanelKind::Memory)->IsVisibleFlag());
    EXPECT_TRUE(window.Panel(PanelKind::Convert)->IsVisibleFlag());

    // A panel that was not open opens when its command leaves the bar.
    window.ToggleSuperMin();
    // Pressed while the bar is shown, so this one command both leaves the bar and opens a panel
    // that was not among the remembered ones.
    Control('K');
    ASSERT_NE(window.Panel(PanelKind::Keyboard), nullptr);
    EXPECT_TRUE(window.Panel(PanelKind::Keyboard)->IsVisibleFlag());
}

TEST_F(SidePanelsTest, ClosingByTheCloseButtonForgetsThePanel) {
    MainWindow& window = Open();
    Control('H');
    SideWindow* history = window.Panel(PanelKind::History);
    ASSERT_NE(history, nullptr);
    // Calls the click handler directly, so the test does not depend on where the skin places the
    // button.
    history->OnControlClicked(history->CloseButton());
    EXPECT_FALSE(history->Native()->IsVisible());
    Tick();
    EXPECT_EQ(window.Panel(PanelKind::History), nullptr);
    EXPECT_FALSE(window.DownButton()->IsLatched());
    // Unlike hiding by the bar, closing by hand clears the saved flag, so the panel stays away at
    // the next start.
    EXPECT_FALSE(FindWindowState("HistoryWindow")->visible);

    // Closing a panel is no reason to close the calculator.
    Tick();
    EXPECT_FALSE(window.IsCalculatorClosed());
}

TEST_F(SidePanelsTest, AlwaysOnTopKeepsThePanelsOnTopToo) {
    MainWindow& window = Open();
    Control('K');
    window.OnMenuCommand(MenuCommand::ALWAYS_ON_TOP);
    // Reads the flag from the native window, which shows that the setting reached the platform and
    // not just the menu.
    auto topmost = [](const SideWindow* panel) {
        return static_cast<const HeadlessWindow*>(panel->Native())->IsTopmost();
    };
    // The keypad was open before the command, so the setting has to be passed on to existing
    // windows.
    EXPECT_TRUE(topmost(window.Panel(PanelKind::Keyboard)));
    Control('M');
    // Opened after the command, this panel has to take over the setting as it is created. The
    // command below then switches it off for both.
    EXPECT_TRUE(topmost(window.Panel(PanelKind::Memory)));
    window.OnMenuCommand(MenuCommand::ALWAYS_ON_TOP);
    EXPECT_FALSE(topmost(window.Panel(PanelKind::Keyboard)));
    EXPECT_FALSE(topmost(window.Panel(PanelKind::Memory)));
}

} // namespace
} // namespace orvela
