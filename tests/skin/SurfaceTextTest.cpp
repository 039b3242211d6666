/*
 * Checks text, lines and rectangles drawn on a Surface with the current font, pen and brush. These
 * tools and the text platform are global, so the fixture sets all of them before each test and
 * detaches the platform afterwards. The tests change the tools, draw on a green surface and read
 * single pixels back, where green means untouched.
 */
#include "skin/DrawingStyle.h"
#include "skin/Surface.h"

#include "platform/Font.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvela {
namespace {

constexpr int GREEN = 0x00FF00;

class SurfaceTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextPlatform(&m_platform);
        SetDrawingFont(FontSpec{});
        SetDrawingPen(0x000000, DrawingPen::SOLID, 1);
        SetDrawingBrush(0xFFFFFF, DrawingBrush::SOLID);
        surface.Create(80, 40, GREEN);
    }
    // The global pointer must be cleared before m_platform is destroyed with the fixture, or it
    // would point to a dead object.
    void TearDown() override { SetTextPlatform(nullptr); }

    HeadlessPlatform m_platform;
    Surface surface;
};

TEST_F(SurfaceTextTest, SizeTwelveIsSixteenPixelsHigh) {
    SetDrawingFont(FontSpec{0, 0xFFFFFF, 0, 12, "Arial"});
    ASSERT_NE(RealisedDrawingFont(), nullptr);
    EXPECT_EQ(RealisedDrawingFont()->CharacterHeight(), 16);
    const Size size = surface.MeasureText("Hello");
    EXPECT_GE(size.height, 16);
    EXPECT_GT(size.width, 20);
    // Only the style differs from the font above, so the greater width can come from nothing else.
    SetDrawingFont(FontSpec{0, 0xFFFFFF, FontSpec::STYLE_BOLD, 12, "Arial"});
    EXPECT_GT(surface.MeasureText("Hello").width, size.width) << "bold is wider";
}

TEST_F(SurfaceTextTest, TextLandsOneRowAboveItsYAndKeepsThePlane) {
    surface.AddTransparencyPlane();
    // (0, 0) lies inside the text's background cell, so its colour is painted over while the
    // marker 77 must survive in the plane.
    surface.SetTransparencyAt(0, 0, 77);
    SetDrawingFont(FontSpec{0x0000FF, 0xFFFFFF, FontSpec::STYLE_BOLD, 16, "Arial"});
    surface.BeginText();
    const Size size = surface.MeasureText("IIII");
    surface.DrawText("IIII", 0, 1);
    // Pixels are read only after EndText has closed the text section that BeginText opened.
    surface.EndText();
    EXPECT_EQ(surface.PixelAt(size.width - 1, 0), 0xFFFFFF) << "background cell on row 0";
    EXPECT_EQ(surface.PixelAt(0, size.height), GREEN) << "nothing below the cell";
    EXPECT_EQ(surface.PixelAt(size.width + 2, 0), GREEN) << "nothing right of the text";
    EXPECT_EQ(surface.TransparencyAt(0, 0), 77);
    // Which pixels a letter covers depends on the font, so the whole cell is searched for one in
    // the full text colour. Swapped red and blue channels would give 0xFF0000 and fail.
    bool pure_blue = false;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            pure_blue = pure_blue || surface.PixelAt(x, y) == 0x0000FF;
    EXPECT_TRUE(pure_blue) << "0x0000FF is drawn as pure blue";
}

TEST_F(SurfaceTextTest, WithoutPlatformTextDoesNothing) {
    // Detaching the platform must turn measuring into a zero size and drawing into no change.
    SetTextPlatform(nullptr);
    surface.DrawText("Hello", 0, 1);
    EXPECT_EQ(surface.MeasureText("Hello"), (Size{0, 0}));
    EXPECT_EQ(surface.PixelAt(0, 0), GREEN);
}

struct ShapeCase {
    const char* name;
    std::function<void(Surface&)> draw;
    std::vector<std::pair<Point, int>> expected;
};

TEST_F(SurfaceTextTest, LinesAndRectanglesFollowTheirCoordinateRules) {
    // A line from (0, 1) to (4, 1) paints columns 0 to 3 of row 0. The diagonal follows the same
    // rule: (0, 1) to (3, 4) paints (0, 0), (1, 1) and (2, 2), and leaves out (3, 3).
    const ShapeCase cases[] = {
        {"a line's y is one past its row, its end is left out",
         [](Surface& s) {
             SetDrawingPen(0xFF0000, DrawingPen::SOLID, 1);
             s.DrawLine(0, 1, 4, 1);
         },
         {{{0, 0}, 0xFF0000}, {{3, 0}, 0xFF0000}, {{4, 0}, GREEN}, {{0, 1}, GREEN}}},
        {"a diagonal line",
         [](Surface& s) {
             SetDrawingPen(0xFF0000, DrawingPen::SOLID, 1);
             s.DrawLine(0, 1, 3, 4);
         },
         {{{0, 0}, 0xFF0000}, {{2, 2}, 0xFF0000}, {{3, 3}, GREEN}}},
        {"an invisible pen draws nothing",
         [](Surface& s) {
             SetDrawingPen(0xFF0000, DrawingPen::INVISIBLE, 1);
             s.DrawLine(0, 1, 4, 1);
         },
         {{{0, 0}, GREEN}}},
        {"a rectangle covers its corners inclusive",
         [](Surface& s) {
             SetDrawingPen(0x0000FF, DrawingPen::SOLID, 1);
             SetDrawingBrush(0xFFFF00, DrawingBrush::SOLID);
             // Unlike a line, a rectangle takes y as it is and includes both corners: the pen
             // paints the border from 1 to 4, the brush fills 2 and 3.
             s.DrawRect(1, 1, 4, 4);
         },
         {{{1, 1}, 0x0000FF},
          {{4, 4}, 0x0000FF},
          {{4, 2}, 0x0000FF},
          {{2, 2}, 0xFFFF00},
          {{3, 3}, 0xFFFF00},
          {{5, 5}, GREEN},
          {{0, 0}, GREEN}}},
        {"shapes beyond the surface are clipped",
         [](Surface& s) {
             SetDrawingPen(0x000000, DrawingPen::SOLID, 1);
             s.DrawRect(-5, -5, 200, 0);
             // Both shapes touch row 0 alone: the rectangle with its bottom edge at y = 0, the
             // line because y = 1 means the row above. Row 1 must stay green.
             s.DrawLine(-100000000, 1, 100000000, 1);
         },
         {{{79, 0}, 0x000000}, {{0, 1}, GREEN}}},
    };
    for (const ShapeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Refills the surface with green, its creation colour, so that a case cannot pass on
        // pixels left by the one before.
        surface.Clear();
        test.draw(surface);
        for (const auto& [point, colour] : test.expected)
            EXPECT_EQ(surface.PixelAt(point.x, point.y), colour)
                << "at " << point.x << "," << point.y;
    }
}

} // namespace
} // namespace orvela
