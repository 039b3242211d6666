/*
 * Checks the text grid by counting pixels of known colours in the picture it puts on a stage. A
 * test writes a skin with GridXml, creates the grid on the stage, sets cells and renders. Setting
 * a cell changes the stored text alone; the picture follows at the next Render, which swaps in a
 * new element. The first column and the others have different text colours, so a count in a pixel
 * range shows which font drew there.
 */
#include "toolkit/TextGrid.h"

#include "skin/SpriteStage.h"
#include "tests/toolkit/TestSkin.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::TestSkin;

// These three must equal the ColorText and ColorBkground values in GridXml, or the pixel counts
// find nothing.
constexpr int LABEL = 0xC00000;
constexpr int VALUE = 0x0000C0;
constexpr int BACK = 0xF0F0E0;

// The size element comes in as text so that a test can leave it out or give bad widths.
std::string GridXml(const std::string& size) {
    return "<Grid><Pos x=\"30\" y=\"40\" z=\"500\"/>" + size +
           "<FontTextLeftCol FontName=\"Liberation Sans\" Size=\"12\" Style=\"BOLD\" "
           "ColorText=\"0xC00000\" ColorBkground=\"0xF0F0E0\"/>"
           "<FontTextRightCol FontName=\"Liberation Sans\" Size=\"12\" Style=\"BOLD\" "
           "ColorText=\"0x0000C0\" ColorBkground=\"0xF0F0E0\"/></Grid>";
}

// With two columns and four rows this makes a picture 50 + 70 = 120 wide and 4 * 15 = 60 high.
const std::string DEFAULT_SIZE = "<Size ColWidth_1=\"50\" ColWidth_2=\"70\" StepY=\"15\"/>";

class TextGridTest : public ::testing::Test {
protected:
    void SetUp() override { stage.SetSize(300, 200); }

    // Pixels of the colour in columns [left, right) of the grid's picture.
    int CountColour(int left, int right, int top, int bottom, int colour) const {
        // Needs a grid that has an element, so call it after a Create that showed a picture.
        const Surface* picture = grid.Element()->ShownSurface();
        int count = 0;
        // The right and bottom limits are excluded, and a pixel counts on an exact match, so
        // blended edges of letters are left out. That is why tests ask for more than 10 text
        // pixels and not an exact number.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += picture->PixelAt(x, y) == colour;
        return count;
    }

    TestSkin skin;
    SpriteStage stage;
    TextGrid grid;
};

TEST_F(TextGridTest, CreateReadsTheSkinAndShowsAnEmptyTransparentPicture) {
    ASSERT_TRUE(skin.SetConfig(GridXml(DEFAULT_SIZE)));
    ASSERT_TRUE(grid.Create(stage, 2, 4, "Grid"));
    ASSERT_NE(grid.Element(), nullptr);
    ASSERT_EQ(stage.Pictures().size(), 1u);
    EXPECT_EQ(stage.Pictures()[0].get(), grid.Element());
    EXPECT_EQ(grid.Element()->X(), 30);
    EXPECT_EQ(grid.Element()->Y(), 40);
    EXPECT_EQ(grid.Element()->Z(), 500);
    const Surface* picture = grid.Element()->ShownSurface();
    EXPECT_EQ(picture->Width(), 120);
    EXPECT_EQ(picture->Height(), 60);
    EXPECT_EQ(picture->ColorKey(), BACK);
    // All 7200 pixels have the colour key's value, which makes the empty grid fully transparent.
    EXPECT_EQ(CountColour(0, 120, 0, 60, BACK), 120 * 60);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid.Cell(1, row), "");
}

TEST_F(TextGridTest, DrawsTheFirstColumnInTheLeftFontAndTheOthersInTheRightFont) {
    ASSERT_TRUE(skin.SetConfig(GridXml(DEFAULT_SIZE)));
    ASSERT_TRUE(grid.Create(stage, 2, 4, "Grid"));
    grid.SetCell(0, 2, "mean");
    grid.SetCell(1, 2, "5.000000");
    grid.Render();
    // Row 2 covers y from 2 * 15 = 30 up to 45, and the first column ends at x = 50.
    EXPECT_GT(CountColour(0, 50, 30, 45, LABEL), 10);
    EXPECT_EQ(CountColour(50, 120, 0, 60, LABEL), 0);
    EXPECT_GT(CountColour(50, 120, 30, 45, VALUE), 10);
    EXPECT_EQ(CountColour(0, 50, 0, 60, VALUE), 0);
    // Other rows stay background.
    EXPECT_EQ(CountColour(0, 120, 0, 29, BACK), 120 * 29);
    // The two background checks stop at 29 and start at 46, leaving a pixel of slack around the
    // row from 30 to 45.
    EXPECT_EQ(CountColour(0, 120, 46, 60, BACK), 120 * 14);
}

TEST_F(TextGridTest, EveryColumnStartsTheFirstWidthAfterThePrevious) {
    ASSERT_TRUE(
        skin.SetConfig(GridXml("<Size ColWidth_1=\"40\" ColWidth_2=\"100\" StepY=\"15\"/>")));
    ASSERT_TRUE(grid.Create(stage, 3, 1, "Grid"));
    grid.SetCell(2, 0, "888");
    grid.Render();
    // Column 2 starts at 2 * 40 = 80. If the second width counted towards the start it would be 40
    // + 100 = 140, and the range from 80 to 140 would be empty.
    EXPECT_EQ(CountColour(0, 80, 0, 15, VALUE), 0);
    EXPECT_GT(CountColour(80, 140, 0, 15, VALUE), 10);
}

TEST_F(TextGridTest, SetCellOutsideTheGridChangesNothingAndNoCellRedraws) {
    ASSERT_TRUE(skin.SetConfig(GridXml(DEFAULT_SIZE)));
    ASSERT_TRUE(grid.Create(stage, 2, 4, "Grid"));
    // Column 2 and row 4 are the first values past a grid of 2 by 4; the others are negative or
    // far outside.
    const struct {
        int column;
        int row;
    } outside[] = {{2, 0}, {-1, 0}, {0, -1}, {0, 4}, {-1, -1}, {5, 9}};
    for (const auto& cell : outside) {
        SCOPED_TRACE(std::to_string(cell.column) + ", " + std::to_string(cell.row));
        grid.SetCell(cell.column, cell.row, "x");
        EXPECT_EQ(grid.Cell(cell.column, cell.row), "");
    }
    // A bad index could land in a neighbouring cell: in a flat row-by-row store, column 2 of row 0
    // would be column 0 of row 1. So the valid cells are checked too.
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(grid.Cell(column, row), "");
    grid.SetCell(1, 0, "12");
    EXPECT_EQ(grid.Cell(1, 0), "12");
    // The text is stored but not yet drawn, because Render was not called.
    EXPECT_EQ(CountColour(0, 120, 0, 60, BACK), 120 * 60);
}

TEST_F(TextGridTest, RenderReplacesThePreviousPicture) {
    ASSERT_TRUE(skin.SetConfig(GridXml(DEFAULT_SIZE)));
    ASSERT_TRUE(grid.Create(stage, 2, 4, "Grid"));
    // Draws the stage once first, so that the dirty area found at the end comes from the
    // replacement and not from Create.
    stage.Redraw(nullptr);
    const ClpImage* first = grid.Element();
    grid.SetCell(1, 0, "1");
    grid.Render();
    grid.Render();
    ASSERT_EQ(stage.Pictures().size(), 1u);
    EXPECT_EQ(stage.Pictures()[0].get(), grid.Element());
    EXPECT_NE(grid.Element(), first);
    // The area of the removed picture is redrawn.
    EXPECT_FALSE(stage.DirtyRects().Rects().empty());
}

TEST_F(TextGridTest, ASkinWithoutSizeShowsNothing) {
    // In turn: no size at all, no row step, no widths, and widths that add up to -80 + 70 = -10.
    const std::string sizes[] = {"", "<Size ColWidth_1=\"50\" ColWidth_2=\"70\"/>",
                                 "<Size StepY=\"15\"/>",
                                 "<Size ColWidth_1=\"-80\" ColWidth_2=\"70\" StepY=\"15\"/>"};
    for (const std::string& size : sizes) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(skin.SetConfig(GridXml(size)));
        // Create still succeeds here: a skin without a usable size is not an error, and the cells
        // keep working without a picture.
        ASSERT_TRUE(grid.Create(stage, 2, 4, "Grid"));
        EXPECT_EQ(grid.Element(), nullptr);
        EXPECT_TRUE(stage.Pictures().empty());
        grid.SetCell(1, 1, "3");
        grid.Render();
        EXPECT_EQ(grid.Element(), nullptr);
        EXPECT_EQ(grid.Cell(1, 1), "3");
    }
}

TEST_F(TextGridTest, CountsBelowOneMakeAnEmptyGrid) {
    ASSERT_TRUE(skin.SetConfig(GridXml(DEFAULT_SIZE)));
    // A working grid comes first, so the failing Create has an old picture to take off the stage.
    ASSERT_TRUE(grid.Create(stage, 2, 4, "Grid"));
    EXPECT_FALSE(grid.Create(stage, 0, 4, "Grid"));
    EXPECT_EQ(grid.Element(), nullptr);
    EXPECT_TRUE(stage.Pictures().empty());
    EXPECT_FALSE(grid.Create(stage, 2, -1, "Grid"));
    // After the failed calls the grid has no cells, so even (0, 0) counts as outside and reads
    // back empty.
    grid.SetCell(0, 0, "x");
    EXPECT_EQ(grid.Cell(0, 0), "");
}

} // namespace
} // namespace orvela
