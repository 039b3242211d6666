/*
 * Checks the skinned list box on a stage: how rows are painted, and how keys, mouse and wheel
 * change the selection and the top row. The fixture loads the colours and sizes from a small skin,
 * adds the list to the stage and lets tests fill it with numbered rows. Painting is judged by
 * pixels of the list's own picture, input by the selected and the top index. Rows are 15 pixels
 * high, so the usual height of 45 shows three, and the expected scroll positions follow from that.
 */
#include "toolkit/SkinnedListBox.h"

#include "platform/Events.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "tests/toolkit/TestSkin.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::TestSkin;

// These have to match the colours in the skin text of the fixture, as the pixel checks compare
// with them.
constexpr int BACK = 0x101010;
constexpr int TEXT = 0xE0E0E0;
constexpr int BACK_SELECTED = 0x2040A0;
constexpr int TEXT_SELECTED = 0xFFFF00;

class SkinnedListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two sizes differ, so a test can tell which of them a row was drawn with.
        skin.SetConfig("<ListBox><Colors ColorBkground=\"0x101010\" ColorText=\"0xE0E0E0\" "
                       "ColorBkgroundSelected=\"0x2040A0\" ColorTextSelected=\"0xFFFF00\" "
                       "Size=\"9\" SizeSelected=\"12\"/></ListBox>");
        stage.SetSize(200, 200);
        // The stage owns the list; this pointer is for the tests' use.
        list = static_cast<SkinnedListBox*>(
            stage.AddControl(std::make_unique<SkinnedListBox>(&stage)));
    }
    void Fill(int count) {
        for (int row = 0; row < count; ++row)
            list->AddString("row " + std::to_string(row));
    }
    // How many pixels of a row band of the list's picture have the colour.
    int CountColour(int row, int colour) const {
        // The picture has its own origin, so row counts from the top of the view and not from the
        // first row of the list. The list needs non-empty bounds and rows, or it has no picture to
        // read.
        const Surface* picture = list->ShownSurface();
        int count = 0;
        for (int y = row * 15; y < row * 15 + 15; ++y)
            for (int x = 0; x < picture->Width(); ++x)
                count += picture->PixelAt(x, y) == colour;
        return count;
    }
    TestSkin skin;
    SpriteStage stage;
    SkinnedListBox* list = nullptr;
};

TEST_F(SkinnedListBoxTest, PaintsRowsOfFifteenPixelsInTheSkinColours) {
    Fill(3);
    list->SetCurSel(1);
    list->SetBounds(Rect::FromSize(10, 20, 120, 45));
    ASSERT_TRUE(list->IsVisible());
    EXPECT_EQ(list->X(), 10);
    EXPECT_EQ(list->Width(), 120);
    const Surface* picture = list->ShownSurface();
    // Column 119 is the last one, which the short texts do not reach, so it shows the bare
    // background. Rows 14 and 15, and 29 and 30, are the two sides of the selected row's borders.
    EXPECT_EQ(picture->PixelAt(119, 0), BACK);
    EXPECT_EQ(picture->PixelAt(119, 14), BACK);
    EXPECT_EQ(picture->PixelAt(119, 15), BACK_SELECTED);
    EXPECT_EQ(picture->PixelAt(119, 29), BACK_SELECTED);
    EXPECT_EQ(picture->PixelAt(119, 30), BACK);
    EXPECT_GT(CountColour(0, TEXT), 5);
    EXPECT_GT(CountColour(1, TEXT_SELECTED), 5);
    EXPECT_EQ(CountColour(0, TEXT_SELECTED), 0);
}

TEST_F(SkinnedListBoxTest, SelectedRowTakesSizeAndOthersSizeSelectedInBoldCourierNew) {
    Fill(2);
    Surface device;
    device.Create(100, 15);
    // Drawing a row leaves its font set as the shared drawing font, which is what the checks read.
    list->DrawRow(0, true, device, Rect::FromSize(0, 0, 100, 15));
    EXPECT_EQ(DrawingFont().face, "Courier New");
    EXPECT_EQ(DrawingFont().style, FontSpec::STYLE_BOLD);
    EXPECT_EQ(DrawingFont().size, 9);
    EXPECT_EQ(DrawingFont().text_colour, TEXT_SELECTED);
    list->DrawRow(1, false, device, Rect::FromSize(0, 0, 100, 15));
    EXPECT_EQ(DrawingFont().size, 12);
    EXPECT_EQ(DrawingFont().background_colour, BACK);
}

TEST_F(SkinnedListBoxTest, PaintingAnEmptyListShrinksItToNothing) {
    Fill(1);
    list->SetBounds(Rect::FromSize(10, 20, 120, 45));
    list->DeleteString(0);
    // Painting with no rows left gives up the bounds, position included, so the list has to get
    // new bounds before it can show again.
    list->Repaint();
    EXPECT_TRUE(list->BoundsRect().IsEmpty());
    EXPECT_EQ(list->X(), 0);
    EXPECT_EQ(list->Y(), 0);
    EXPECT_FALSE(list->IsVisible());
}

TEST_F(SkinnedListBoxTest, DeleteRemovesTheSelectedRowAndSelectsTheOneThatMovedUp) {
    Fill(3);
    list->SetBounds(Rect::FromSize(0, 0, 120, 45));
    // Keys sent to the stage reach the list through the focus.
    list->SetFocusState(true);
    list->SetCurSel(1);
    EXPECT_TRUE(stage.DispatchKey(KeyCode::DELETE, 0));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetText(1), "row 2");
    // Index 1 stays selected and now holds the former row 2.
    EXPECT_EQ(list->GetCurSel(), 1);
    stage.DispatchKey(KeyCode::DELETE, 0);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetCurSel(), -1) << "no row moved into the place of the last one";
    stage.DispatchKey(KeyCode::DELETE, 0);
    EXPECT_EQ(list->GetCount(), 1) << "nothing selected: nothing removed";
}

TEST_F(SkinnedListBoxTest, KeysMoveTheSelectionAndScrollItIntoView) {
    Fill(10);
    list->SetBounds(Rect::FromSize(0, 0, 120, 45)); // three rows
    list->SetFocusState(true);
    std::vector<int> notified;
    list->SetSelectionHandler([&](int row) { notified.push_back(row); });
    // The cases form one sequence, each starting from the state the one before it left. A page key
    // moves two rows, one less than the three in view: Page Up goes from 9 to 7, still in view,
    // then to 5, which becomes the top row. Page Down from 2 reaches 4, and the top row becomes 4
    // - 2 = 2.
    struct Case {
        int key;
        int selected;
        int top;
    } cases[] = {
        {KeyCode::DOWN, 0, 0},      {KeyCode::DOWN, 1, 0},    {KeyCode::END, 9, 7},
        {KeyCode::DOWN, 9, 7},      {KeyCode::PAGE_UP, 7, 7}, {KeyCode::PAGE_UP, 5, 5},
        {KeyCode::HOME, 0, 0},      {KeyCode::UP, 0, 0},      {KeyCode::PAGE_DOWN, 2, 0},
        {KeyCode::PAGE_DOWN, 4, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << row.key);
        // The key counts as handled even where the selection is already at an end and cannot move.
        EXPECT_TRUE(stage.DispatchKey(row.key, 0));
        EXPECT_EQ(list->GetCurSel(), row.selected);
        EXPECT_EQ(list->TopIndex(), row.top);
    }
    // Ten keys but eight calls: Down on the last row and Up on the first change nothing and do not
    // notify.
    EXPECT_EQ(notified, (std::vector<int>{0, 1, 9, 7, 5, 0, 2, 4}));
    EXPECT_FALSE(stage.DispatchKey('A', 0));
}

TEST_F(SkinnedListBoxTest, MouseSelectsDoubleClickReportsAndWheelScrolls) {
    Fill(10);
    list->SetBounds(Rect::FromSize(10, 20, 120, 45));
    // The list starts at y 20, so 33 pixels further down falls into the third row, index 2.
    EXPECT_EQ(stage.DispatchMouseDown(50, 20 + 2 * 15 + 3), list);
    stage.DispatchMouseUp(50, 20 + 2 * 15 + 3);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(list->IsFocused());
    int double_clicked = -1;
    list->SetDoubleClickHandler([&](int row) { double_clicked = row; });
    // Called on the list itself, yet with stage coordinates: 16 pixels below its top is row 1.
    list->OnDoubleClick(50, 20 + 15 + 1);
    EXPECT_EQ(double_clicked, 1);
    list->OnWheel(-1);
    // One wheel step moves three rows.
    EXPECT_EQ(list->TopIndex(), 3);
    list->OnWheel(-5);
    // Five steps would lead to row 18, but 10 rows with three in view allow 7 at most.
    EXPECT_EQ(list->TopIndex(), 7) << "stops with the last row at the bottom";
    EXPECT_EQ(stage.DispatchMouseDown(50, 20 + 3), list);
    // The first row in view is now index 7, so the hit test adds the top index.
    EXPECT_EQ(list->GetCurSel(), 7);
}

} // namespace
} // namespace orvela
