/*
 * Checks font lookup, measuring and drawing by rendering into small in-memory surfaces and
 * inspecting their bytes. The fixture creates a new engine for each test and the fonts come from
 * it, while a surface starts out filled with known values, so any stray write can be seen
 * afterwards. Expected positions come from the font's own measurements, which ties measuring and
 * drawing together. The face names expected for the common aliases require the Liberation fonts on
 * the machine.
 */
#include "platform/freetype/FreeTypeFontEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvela {
namespace {

// Its red and green parts differ, while the blends in the colour test have them equal. A pixel
// left undrawn inside the text cell is therefore noticed too.
constexpr std::uint32_t SENTINEL = 0x123456;

// A BGR surface with padding at the end of each row, to catch stride mistakes.
struct TestSurface {
    // Members are initialised in the order of declaration, and the size of the byte vector is
    // computed from the stride, so stride must stay ahead of bytes.
    int width, height, stride;
    std::vector<std::uint8_t> bytes;
    TestSurface(int width_, int height_)
        : width(width_), height(height_), stride(width_ * 3 + 5),
          bytes(static_cast<size_t>(stride) * height_) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                StoreColour(&bytes[y * stride + x * 3], SENTINEL);
        for (int y = 0; y < height; ++y)
            for (int pad = 0; pad < 5; ++pad)
                bytes[y * stride + width * 3 + pad] = 0xEE;
    }
    // The view points into this surface's bytes and is valid only as long as the surface lives.
    PixelView View() { return {bytes.data(), width, height, stride}; }
    std::uint32_t Pixel(int x, int y) const { return LoadColour(&bytes[y * stride + x * 3]); }
    bool PaddingIntact() const {
        for (int y = 0; y < height; ++y)
            for (int pad = 0; pad < 5; ++pad)
                if (bytes[y * stride + width * 3 + pad] != 0xEE)
                    return false;
        return true;
    }
    int CountColour(std::uint32_t colour) const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += Pixel(x, y) == colour;
        return count;
    }
};

class FreeTypeFontTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the engine
    // without checking it.
    void SetUp() override {
        std::string error;
        engine = FreeTypeFontEngine::Create(error);
        ASSERT_NE(engine, nullptr) << error;
    }
    // EXPECT is used because the ASSERT macros return without a value and don't compile in a
    // function that returns one.
    std::unique_ptr<Font> Realise(std::string face, int size, int style = 0) {
        auto font = engine->RealiseFont({std::move(face), size, style});
        EXPECT_NE(font, nullptr);
        return font;
    }
    std::unique_ptr<FreeTypeFontEngine> engine;
};

TEST_F(FreeTypeFontTest, ResolvesFacesThroughFontconfig) {
    // The fallback family depends on the system, so it is asked for and not written down. An
    // unknown face must then lead to the same family as an empty name.
    const std::string default_family = Realise("", 10)->FamilyName();
    struct Case {
        const char* face;
        std::string family;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"No Such Face At All", default_family},
        {"", default_family},
    };
    EXPECT_FALSE(default_family.empty());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.face);
        EXPECT_EQ(Realise(row.face, 10)->FamilyName(), row.family);
    }
}

// Pixels are points * 96 / 72, rounded: 10 points are 13.33 and give 13. Zero and negative sizes
// give the same height as 10 points, and a huge size is limited to 533 pixels, the height for 400
// points.
TEST_F(FreeTypeFontTest, SizesInPointsAtNinetySixDpi) {
    struct Case {
        int points, character_height;
    } cases[] = {{12, 16}, {10, 13}, {9, 12}, {24, 32}, {0, 13}, {-5, 13}, {100000, 533}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.points);
        auto font = Realise("Arial", row.points);
        EXPECT_EQ(font->CharacterHeight(), row.character_height);
        EXPECT_GE(font->Height(), row.character_height);
        EXPECT_LT(font->Ascent(), font->Height());
        EXPECT_EQ(font->MeasureText("Hello").height, font->Height());
    }
}

TEST_F(FreeTypeFontTest, MeasuresWithAdvances) {
    auto mono = Realise("Courier New", 10);
    EXPECT_EQ(mono->MeasureText("").width, 0);
    EXPECT_EQ(mono->MeasureText("iii").width, mono->MeasureText("WWW").width);
    // The width is the plain sum of the advances, with no extra space at either end.
    EXPECT_EQ(mono->MeasureText("0123456789").width, 10 * mono->MeasureText("0").width);
    auto sans = Realise("Arial", 10);
    EXPECT_LT(sans->MeasureText("iii").width, sans->MeasureText("WWW").width);
    EXPECT_GT(Realise("Arial", 10, FONT_BOLD)->MeasureText("Hello world").width,
              sans->MeasureText("Hello world").width);
    // Latin-1 letters have glyphs of their own.
    EXPECT_GT(sans->MeasureText("\xE9\xE8\xFC").width, 0);
}

TEST_F(FreeTypeFontTest, DrawsOpaqueCellInColoursGivenAsRgb) {
    auto font = Realise("Arial", 12);
    TestSurface surface(100, 40);
    const Size extent = font->MeasureText("Hi");
    // Blue text on yellow: the text colour comes first, then the background that fills the rest of
    // the cell.
    font->DrawText(surface.View(), 10, 5, "Hi", 0x0000FF, 0xFFFF00);
    int text_pixels = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const bool inside = x >= 10 && x < 10 + extent.width && y >= 5 && y < 5 + extent.height;
            const std::uint32_t pixel = surface.Pixel(x, y);
            if (!inside) {
                ASSERT_EQ(pixel, SENTINEL) << x << "," << y;
                continue;
            }
            text_pixels += pixel == 0x0000FF;
            // Antialiased pixels lie between the two colours.
            const int red = static_cast<int>(pixel >> 16), green = (pixel >> 8) & 0xFF,
                      blue = pixel & 0xFF;
            // With coverage c, red and green are 255 * (1 - c) and blue is 255 * c. Red equals
            // green, and blue is 255 - red to within one step of rounding.
            ASSERT_EQ(red, green) << x << "," << y;
            ASSERT_NEAR(blue, 255 - red, 1) << x << "," << y;
        }
    }
    EXPECT_GT(text_pixels, 10);
    // Pure blue is stored blue first.
    for (int x = 10; x < 10 + extent.width; ++x) {
        for (int y = 5; y < 5 + extent.height; ++y) {
            if (surface.Pixel(x, y) == 0x0000FF) {
                EXPECT_EQ(surface.bytes[y * surface.stride + x * 3], 0xFF);
            }
        }
    }
    EXPECT_TRUE(surface.PaddingIntact());
}

TEST_F(FreeTypeFontTest, StylesChangeTheGlyphs) {
    auto draw = [&](int style) {
        TestSurface surface(120, 30);
        Realise("Arial", 12, style)->DrawText(surface.View(), 2, 2, "Hello", 0x000000, 0xFFFFFF);
        return surface;
    };
    const TestSurface regular = draw(0);
    const TestSurface bold = draw(FONT_BOLD);
    const TestSurface italic = draw(FONT_ITALIC);
    const TestSurface underline = draw(FONT_UNDERLINE);
    // Only fully covered pixels count as black here; the grey edges don't.
    EXPECT_GT(bold.CountColour(0), regular.CountColour(0));
    EXPECT_NE(italic.bytes, regular.bytes);
    // The underline is a full black row under the text that regular text lacks.
    auto full_rows = [](const TestSurface& surface, int width) {
        int rows = 0;
        for (int y = 0; y < surface.height; ++y) {
            bool full = true;
            for (int x = 2; x < 2 + width; ++x)
                full = full && surface.Pixel(x, y) == 0;
            rows += full;
        }
        return rows;
    };
    const int width = Realise("Arial", 12)->MeasureText("Hello").width;
    EXPECT_EQ(full_rows(regular, width), 0);
    EXPECT_GE(full_rows(underline, width), 1);
}

TEST_F(FreeTypeFontTest, ClipsToTheTarget) {
    auto font = Realise("Arial", 24, FONT_UNDERLINE | FONT_ITALIC);
    TestSurface surface(20, 10);
    // The positions cut the text at different edges or put it wholly outside. At 2^30, a column
    // times three bytes a pixel exceeds a 32-bit int, so clipping has to come before the address
    // is computed.
    const int positions[][2] = {{-15, -12},    {15, 5},      {-1000, 3},
                                {0, -1 << 30}, {1 << 30, 0}, {-(1 << 30), -(1 << 30)},
                                {19, 9}};
    for (const auto& position : positions)
        font->DrawText(surface.View(), position[0], position[1], "Wide text W", 0, 0xFFFFFF);
    EXPECT_TRUE(surface.PaddingIntact());
    // An empty view has nowhere to draw; the call only has to return without touching memory.
    font->DrawText({}, 0, 0, "nothing to draw on", 0, 0);
}

TEST_F(FreeTypeFontTest, FontsOutliveTheirEngine) {
    auto font = Realise("Arial", 10);
    // The engine is destroyed before the font is used, so a font must itself keep alive whatever
    // it needs for drawing.
    engine.reset();
    TestSurface surface(60, 20);
    font->DrawText(surface.View(), 0, 0, "still here", 0, 0xFFFFFF);
    EXPECT_GT(surface.CountColour(0), 0);
}

} // namespace
} // namespace orvela
