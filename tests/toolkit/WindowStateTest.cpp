/*
 * Checks the process-wide table of window records, how it is saved to and loaded from settings,
 * and how windows use it when they open and close. The first fixture works on the table and a
 * settings store without making windows; the second shows a main window and opens panels around
 * it. Settings keys are built as Game.Options, the window's name and one of the suffixes below.
 * Because the table is shared by the whole process, both fixtures reset it before a test starts.
 */
#include "toolkit/WindowState.h"

#include "tests/toolkit/TestWindows.h"

#include <gtest/gtest.h>

#include <climits>

namespace orvela {
namespace {

using namespace orvela::testing;

// The order matters, because WriteAll numbers the keys by position: starting at 1, .wx gets 3,
// .SizeYBeforeMin 7 and .DeltaY 13. The last five may be missing from a file, as a later test
// shows.
const char* const SUFFIXES[] = {".x",
                                ".y",
                                ".wx",
                                ".wy",
                                ".visible",
                                ".VisibleSuperMin",
                                ".SizeYBeforeMin",
                                ".Glued",
                                ".GluedStateMove",
                                ".GluedStateResizeX",
                                ".GluedStateResizeY",
                                ".DeltaX",
                                ".DeltaY"};

void WriteAll(SettingsStore& store, const std::string& name, int first_value) {
    int value = first_value;
    for (const char* suffix : SUFFIXES)
        store.SetInt("Game.Options." + name + suffix, value++);
}

class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWindowStates(); }
    // Reset again at the end, so that tests of other fixtures do not see the records changed here.
    void TearDown() override { ResetWindowStates(); }
    SettingsStore store;
};

TEST_F(WindowStateTest, TableHoldsEightWindowsWithTheirDefaults) {
    const auto& states = WindowStates();
    ASSERT_EQ(states.size(), 8u);
    EXPECT_EQ(states[0].name, "MainWindow");
    EXPECT_EQ(states[0].x, 100);
    EXPECT_EQ(states[0].width, 320);
    EXPECT_EQ(states[0].height, 52);
    EXPECT_EQ(states[0].size_before_rollup, 1);
    EXPECT_EQ(states[7].name, "GameWindow2");
    EXPECT_EQ(states[4].name, "Stat1Window");
    // This value marks a window that has never been opened, as opposed to the main window's real
    // default place.
    EXPECT_EQ(states[4].x, NEVER_PLACED);
    EXPECT_EQ(states[4].height, NEVER_PLACED);
}

TEST_F(WindowStateTest, SavesAllThirteenKeysAndLoadsThemBack) {
    WriteAll(store, "HistoryWindow", 1);
    LoadWindowState("HistoryWindow", store);
    const WindowStateRecord& loaded = *FindWindowState("HistoryWindow");
    EXPECT_EQ(loaded.x, 1);
    EXPECT_EQ(loaded.y, 2);
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 4);
    // The stored number was 5; anything but 0 reads as true, and it is written back as 1.
    EXPECT_TRUE(loaded.visible);
    EXPECT_EQ(loaded.size_before_rollup, 7);
    EXPECT_EQ(loaded.delta_x, 12);
    EXPECT_EQ(loaded.delta_y, 13);

    SettingsStore saved;
    SaveWindowStates(saved);
    // Windows that were never placed are saved as well, so 8 records of 13 keys give 104 entries.
    EXPECT_EQ(saved.Entries().size(), 8u * 13u);
    EXPECT_EQ(saved.GetInt("Game.Options.HistoryWindow.DeltaY", 0), 13);
    EXPECT_EQ(saved.GetInt("Game.Options.HistoryWindow.visible", 0), 1) << "booleans as 0 or 1";
    EXPECT_EQ(saved.GetInt("Game.Options.MainWindow.wx", 0), 320);
    EXPECT_EQ(saved.GetInt("Game.Options.KeyboardWindow.x", 0), NEVER_PLACED);
}

TEST_F(WindowStateTest, AMissingRequiredKeyKeepsTheWholeRecord) {
    // Loading is all or nothing. With one of these keys gone, x keeps its default although its own
    // key may be there, and delta_x stays 0 and does not become 12.
    for (const char* required : {".x", ".wy", ".VisibleSuperMin", ".SizeYBeforeMin", ".Glued"}) {
        SCOPED_TRACE(required);
        ResetWindowStates();
        SettingsStore partial;
        WriteAll(partial, "MemoryWindow", 1);
        SettingsStore store_without;
        // Copies the complete store except for the one key under test.
        for (const auto& [key, value] : partial.Entries())
            if (key != std::string("Game.Options.MemoryWindow") + required)
                store_without.SetRaw(key, value);
        LoadWindowState("MemoryWindow", store_without);
        EXPECT_EQ(FindWindowState("MemoryWindow")->x, NEVER_PLACED);
        EXPECT_EQ(FindWindowState("MemoryWindow")->delta_x, 0);
    }
}

TEST_F(WindowStateTest, MissingOptionalKeysReadAsZero) {
    // Values other than the defaults go in first, so a zero afterwards proves that loading wrote
    // it.
    FindWindowState("MemoryWindow")->delta_x = 77;
    FindWindowState("MemoryWindow")->glued_move = true;
    int value = 10;
    for (const char* suffix :
         {".x", ".y", ".wx", ".wy", ".visible", ".VisibleSuperMin", ".SizeYBeforeMin", ".Glued"})
        store.SetInt(std::string("Game.Options.MemoryWindow") + suffix, value++);
    LoadWindowState("MemoryWindow", store);
    EXPECT_EQ(FindWindowState("MemoryWindow")->x, 10);
    EXPECT_EQ(FindWindowState("MemoryWindow")->delta_x, 0);
    EXPECT_FALSE(FindWindowState("MemoryWindow")->glued_move);
}

TEST_F(WindowStateTest, ValuesOfADamagedFileAreHeldWhereSumsCannotOverflow) {
    // Writes the full set first, since a missing required key would make the load leave the record
    // alone.
    WriteAll(store, "HistoryWindow", 0);
    for (const char* suffix : {".x", ".wx", ".DeltaX"})
        store.SetInt(std::string("Game.Options.HistoryWindow") + suffix, INT_MAX);
    for (const char* suffix : {".y", ".wy", ".DeltaY"})
        store.SetInt(std::string("Game.Options.HistoryWindow") + suffix, INT_MIN);
    LoadWindowState("HistoryWindow", store);
    // Both extremes are cut to the same distance from zero, so adding an offset to the main
    // window's position stays within an int.
    const WindowStateRecord& record = *FindWindowState("HistoryWindow");
    for (int value : {record.x, record.width, record.delta_x})
        EXPECT_EQ(value, MAX_STORED_COORDINATE);
    for (int value : {record.y, record.height, record.delta_y})
        EXPECT_EQ(value, -MAX_STORED_COORDINATE);
}

class ShowPanelTest : public WindowTestBase {
protected:
    void SetUp() override {
        // The main window is open before each test body, at (100, 100) and 320 x 52, because
        // panels open in relation to it.
        main = MakeMainWindow();
        main->ShowPanel();
    }
    std::unique_ptr<TestWindow> main;
};

TEST_F(ShowPanelTest, AWindowNeverPlacedOpensUnderTheLowestWindowWithItsInitialSize) {
    auto panel = MakeMemoryWindow();
    panel->ShowPanel();
    // The main window's left edge and bottom give (100, 152). The next panel goes below this one,
    // at 152 + 100 = 252.
    EXPECT_EQ(panel->WindowRect(), Rect::FromSize(100, 152, 320, 100));
    EXPECT_TRUE(panel->Native()->IsVisible());
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(panel->Glue().resize_y);
    auto next = MakeKeyboardWindow();
    next->ShowPanel();
    EXPECT_EQ(next->WindowRect().top, 252);
}

TEST_F(ShowPanelTest, AnUnconnectedPanelReopensUnderTheLowestWindowNotAtItsPlace) {
    // The record has a place and a size but no glue flag, so neither is used. The panel gets its
    // initial size, and opening writes the new place into the record.
    WindowStateRecord& record = *FindWindowState("HistoryWindow");
    record.x = 700;
    record.y = 500;
    record.width = 400;
    record.height = 200;
    auto panel = MakeHistoryWindow();
    panel->ShowPanel();
    EXPECT_EQ(panel->WindowRect(), Rect::FromSize(100, 152, 320, 100));
    EXPECT_EQ(record.x, 100);
}

TEST_F(ShowPanelTest, AConnectedPanelReopensAtTheMainWindowPlusItsOffsets) {
    main->Resize(200, 300, 320, 52, false);
    WindowStateRecord& record = *FindWindowState("HistoryWindow");
    record.x = 5;
    record.y = 5;
    record.width = 400;
    record.height = 120;
    // The glue flags make the panel reopen by its offsets: 200 + 320 = 520 and 300 + 0 = 300. The
    // stored x and y of 5 are ignored, while the stored size of 400 x 120 is kept.
    record.glued = true;
    record.glued_resize_x = true;
    record.delta_x = 320;
    record.delta_y = 0;
    auto panel = MakeHistoryWindow();
    panel->ShowPanel();
    EXPECT_EQ(panel->WindowRect(), Rect::FromSize(520, 300, 400, 120));
    EXPECT_TRUE(panel->Glue().resize_x);
}

TEST_F(ShowPanelTest, ADamagedRecordSizeIsHeldToAWindowThatCanExist) {
    WindowStateRecord& record = *FindWindowState("HistoryWindow");
    record.x = 100;
    record.y = 152;
    record.width = 2000000000;
    record.height = -5;
    // Marks the panel as connected, so that its size comes from the record and not from its
    // initial size.
    record.glued_resize_y = true;
    record.delta_y = 52;
    auto panel = MakeHistoryWindow();
    panel->ShowPanel();
    EXPECT_EQ(panel->WindowRect().Width(), SkinnedWindow::MAX_WINDOW_SIZE);
    // A negative height becomes 0; the panel's minimum of 100 is not applied when it opens.
    EXPECT_EQ(panel->WindowRect().Height(), 0);
}

TEST_F(ShowPanelTest, AMainWindowStoredOffTheScreenOpensOnItAsADragWouldLeaveIt) {
    struct Row {
        Point stored;
        Point opened;
    };
    // The headless screen is 1280 x 1024; the main window 320 x 52.
    const Row rows[] = {
        {{1000000000, 1000000000}, {1280 + 5 - 320, 1024 + 5 - 52}},
        {{-1000000000, -1000000000}, {-5, -5}},
        {{INT_MAX, INT_MIN}, {1280 + 5 - 320, -5}},
        {{-300, 500}, {-5, 500}},
        {{700, 300}, {700, 300}},
    };
    WindowStateRecord& record = *FindWindowState("MainWindow");
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.stored.x << ", " << row.stored.y);
        record.x = row.stored.x;
        record.y = row.stored.y;
        main->ShowPanel();
        EXPECT_EQ(main->WindowRect(), Rect::FromSize(row.opened.x, row.opened.y, 320, 52));
    }
}

TEST_F(ShowPanelTest, TheMainWindowKeepsItsStoredSizeForTheRunOnly) {
    // The press lands 3 pixels inside the bottom right corner, on the 8 x 8 resize corner, so the
    // drag widens the window by 100.
    Drag(*main, {320 - 3, 52 - 3}, 100, 0);
    EXPECT_EQ(main->WindowRect().Width(), 420);
    main->StoreWindowState();
    // Storing writes the position but leaves the width at 320, so the dragged size of 420 does not
    // reach the table.
    EXPECT_EQ(FindWindowState("MainWindow")->width, 320);
    EXPECT_EQ(FindWindowState("MainWindow")->x, 100);
}

TEST_F(ShowPanelTest, HidePanelCanRememberThePanelAsOpen) {
    auto panel = MakeMemoryWindow();
    panel->ShowPanel();
    // The argument decides what the record remembers. With true the panel stays marked as open
    // although its window is closed.
    panel->HidePanel(true);
    EXPECT_TRUE(FindWindowState("MemoryWindow")->visible);
    EXPECT_FALSE(panel->IsVisibleFlag());
    EXPECT_TRUE(panel->IsClosed());
    auto other = MakeKeyboardWindow();
    other->ShowPanel();
    other->HidePanel(false);
    EXPECT_FALSE(FindWindowState("KeyboardWindow")->visible);
    // Still one close after two calls, because a panel that is not shown returns early.
    other->HidePanel(false); // no longer shown: nothing happens
    EXPECT_EQ(other->close_calls, 1);
}

TEST_F(ShowPanelTest, StoredOffsetsAreFromTheMainWindow) {
    auto panel = MakeMemoryWindow();
    panel->ShowPanel();
    // ShowPanel fills the record by itself, without a call to StoreWindowState. The panel at (100,
    // 152) less the main window at (100, 100) gives offsets of 0 and 52.
    const WindowStateRecord& record = *FindWindowState("MemoryWindow");
    EXPECT_EQ(record.delta_x, 0);
    EXPECT_EQ(record.delta_y, 52);
    EXPECT_TRUE(record.glued_resize_y);
    EXPECT_TRUE(record.visible);
}

} // namespace
} // namespace orvela
