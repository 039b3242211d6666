/*
 * Checks Surface pixel by pixel on images small enough to work out by hand: plain and smooth
 * drawing, clipping, colour keys, clearing, shared pixel stores and scaling. Tests typically fill
 * a source and a target, run one operation and compare single pixels as 0xRRGGBB numbers. Copies
 * and views of a surface use the same pixel store, so a write through one is seen through the
 * others.
 */
#include "skin/Surface.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace orvela {
namespace {

// The creation colour also becomes the surface's fill colour, which Scaled hands on to its result.
Surface Filled(int width, int height, int colour) {
    Surface surface;
    surface.Create(width, height, colour);
    return surface;
}

// One source pixel drawn over one target pixel, by every rule of Draw.
struct RuleCase {
    const char* name;
    int source;
    std::optional<int> transparency; // a plane with this byte, or none
    int translucency;
    int key;
    int target;
    int target_fill;
    int expected;
};

TEST(SurfaceTest, DrawAppliesEveryRule) {
    // Blends follow (source * (256 - t) + target * t) / 256, rounded down for each channel, where
    // t is the plane byte plus the translucency. Black over white at 128 gives 255 * 128 / 256 =
    // 127, or 0x7F. In the last case, t = 64 gives 191, 63 and 96, or 0xBF3F60. With a plane, a
    // sum of 255 leaves the target as it is; without one, 255 still blends and gives 0xFE, and
    // from 256 on the target's fill colour is painted instead.
    const RuleCase cases[] = {
        {"plane 0 copies", 0x123456, 0, 0, -1, 0xFFFFFF, 0, 0x123456},
        {"plane 128 blends black over white to 127", 0x000000, 128, 0, -1, 0xFFFFFF, 0, 0x7F7F7F},
        {"plane blend rounds down when source is brighter", 0xFFFFFF, 128, 0, -1, 0x000000, 0,
         0x7F7F7F},
        {"plane 255 leaves the target", 0x000000, 255, 0, -1, 0xABCDEF, 0, 0xABCDEF},
        {"plane plus translucency reaching 255 leaves the target", 0x000000, 200, 55, -1, 0xABCDEF,
         0, 0xABCDEF},
        {"plane plus translucency blends", 0x000000, 100, 28, -1, 0xFFFFFF, 0, 0x7F7F7F},
        {"with a plane the key is not used", 0x00FF00, 0, 0, 0x00FF00, 0xFFFFFF, 0, 0x00FF00},
        {"key colour is skipped", 0x00FF00, std::nullopt, 0, 0x00FF00, 0xABCDEF, 0, 0xABCDEF},
        {"other colours are copied", 0x00FF01, std::nullopt, 0, 0x00FF00, 0xABCDEF, 0, 0x00FF01},
        {"translucency 128 blends", 0x000000, std::nullopt, 128, -1, 0xFFFFFF, 0, 0x7F7F7F},
        {"translucency 255 nearly keeps the target", 0x000000, std::nullopt, 255, -1, 0xFFFFFF, 0,
         0xFEFEFE},
        {"translucency 256 paints the target's fill colour", 0x123456, std::nullopt, 256, -1,
         0xFFFFFF, 0x0000FF, 0x0000FF},
        {"silhouette spares the key colour", 0x00FF00, std::nullopt, 300, 0x00FF00, 0xFFFFFF,
         0x0000FF, 0xFFFFFF},
        {"blend per channel", 0xFF0080, std::nullopt, 64, -1, 0x00FF00, 0, 0xBF3F60},
    };
    for (const RuleCase& test : cases) {
        SCOPED_TRACE(test.name);
        Surface source = Filled(1, 1, test.source);
        if (test.transparency) {
            source.AddTransparencyPlane();
            source.SetTransparencyAt(0, 0, *test.transparency);
        }
        source.SetTranslucency(test.translucency);
        // In the table -1 means no key. Passing it on would take the top-left pixel as the key,
        // and a 1 x 1 source would then never be drawn.
        if (test.key != -1)
            source.SetColorKey(test.key);
        Surface target = Filled(1, 1, test.target);
        // Set after filling, so it changes no pixel; it matters only where a translucency of 256
        // or more paints the fill colour.
        target.SetFillColor(test.target_fill);
        target.Draw(source, 0, 0);
        EXPECT_EQ(target.PixelAt(0, 0), test.expected)
            << std::hex << "got 0x" << target.PixelAt(0, 0);
    }
}

// A 3 x 3 source whose pixel (x, y) has colour 0x10 * (y * 3 + x + 1).
Surface Numbered() {
    Surface source;
    source.Create(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixelAt(x, y, 0x10 * (y * 3 + x + 1));
    return source;
}

struct ClipCase {
    const char* name;
    int x;
    int y;
    std::optional<Rect> clip;
    // Target (4 x 4, fill 0) after drawing, row by row; 0 is untouched.
    int expected[4][4];
};

TEST(SurfaceTest, DrawClipsToBothSurfacesAndTheClip) {
    // A negative position cuts off the start of the source: at (-2, -1) source pixel (2, 1), which
    // is 0x60, lands on (0, 0), and 0x90 lands below it. The clip excludes its right and bottom
    // edges, so {1, 1, 3, 2} lets through just the source pixels 0x50 and 0x60.
    const ClipCase cases[] = {
        {"inside",
         1,
         1,
         std::nullopt,
         {{0, 0, 0, 0}, {0, 0x10, 0x20, 0x30}, {0, 0x40, 0x50, 0x60}, {0, 0x70, 0x80, 0x90}}},
        {"over the top-left corner",
         -2,
         -1,
         std::nullopt,
         {{0x60, 0, 0, 0}, {0x90, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"past the bottom-right corner",
         3,
         2,
         std::nullopt,
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0x10}, {0, 0, 0, 0x40}}},
        {"clip in source coordinates",
         0,
         0,
         Rect{1, 1, 3, 2},
         {{0, 0, 0, 0}, {0, 0x50, 0x60, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"far away",
         100000,
         -100000,
         std::nullopt,
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    const Surface source = Numbered();
    for (const ClipCase& test : cases) {
        SCOPED_TRACE(test.name);
        Surface target = Filled(4, 4, 0);
        target.Draw(source, test.x, test.y, test.clip);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(target.PixelAt(x, y), test.expected[y][x]) << "at " << x << "," << y;
    }
}

TEST(SurfaceTest, ColorKeyMinusOneTakesTheTopLeftPixel) {
    Surface source = Numbered();
    // The colour is looked up when the key is set, so ColorKey returns the real 0x10 and not -1.
    source.SetColorKey(-1);
    EXPECT_EQ(source.ColorKey(), 0x10);
    Surface target = Filled(3, 3, 0xFFFFFF);
    target.Draw(source, 0, 0);
    EXPECT_EQ(target.PixelAt(0, 0), 0xFFFFFF);
    EXPECT_EQ(target.PixelAt(1, 0), 0x20);
}

TEST(SurfaceTest, ClearFillsWithTheFillColourClipped) {
    Surface surface = Filled(3, 2, 0x000000);
    surface.SetFillColor(0x112233);
    // Reaches far past the 3 x 2 surface; after clipping only the corner pixel (2, 1) is left.
    surface.Clear(Rect{2, 1, 10, 10});
    EXPECT_EQ(surface.PixelAt(2, 1), 0x112233);
    EXPECT_EQ(surface.PixelAt(1, 1), 0x000000);
    surface.Clear();
    EXPECT_EQ(surface.PixelAt(0, 0), 0x112233);
    // Outside the surface the result is -1, which no 24-bit colour can equal.
    EXPECT_EQ(surface.PixelAt(-1, 0), -1);
}

TEST(SurfaceTest, CopiesShareTheStoreAndViewsReadTheirColumns) {
    const auto store = MakePixelStore(4, 1);
    // Three bytes per pixel with blue first, so this writes the blue byte alone. Green and red
    // keep their initial 0xFF, which is why column 2 reads as 0xFFFF03.
    for (int x = 0; x < 4; ++x)
        store->bgr[static_cast<std::size_t>(x) * 3] = static_cast<std::uint8_t>(x + 1);
    // Starts at column 2 and is 2 wide, so the view's pixel (0, 0) is the store's column 2.
    const Surface right = Surface::FromStore(store, 2, 2, 1, false);
    EXPECT_EQ(right.PixelAt(0, 0), 0xFFFF03);
    Surface copy = right;
    EXPECT_TRUE(copy.SharesPixelsWith(right));
    copy.SetPixelAt(1, 0, 0x000000);
    EXPECT_EQ(right.PixelAt(1, 0), 0x000000);
    // Starting at column 3 with a width of 2 would need a fifth column, so the result is a surface
    // without a store.
    EXPECT_FALSE(Surface::FromStore(store, 3, 2, 1, false).Store()) << "view past the store";
}

// Bilinear filtering: a fraction spreads each pixel over its neighbours.
struct SmoothCase {
    const char* name;
    double x;
    double y;
    // Target row 0 (4 pixels, black) after drawing a 1 x 1 opaque white pixel.
    int expected[4];
};

TEST(SurfaceTest, DrawSmoothFiltersAtFractionalPositions) {
    // The fraction decides how a pixel is shared: at 1.25 three quarters (0xC0) go to column 1 and
    // one quarter (0x40) to column 2. Rounding goes down, so -0.5 starts at column -1 and its
    // second half shows in column 0. Cutting towards zero would put it in the wrong columns.
    const SmoothCase cases[] = {
        {"whole position copies", 1.0, 0.0, {0, 0xFFFFFF, 0, 0}},
        {"half a pixel splits evenly", 1.5, 0.0, {0, 0x808080, 0x808080, 0}},
        {"a quarter leans on the first pixel", 1.25, 0.0, {0, 0xC0C0C0, 0x404040, 0}},
        {"negative positions floor", -0.5, 0.0, {0x808080, 0, 0, 0}},
        {"a vertical fraction fades the row", 0.0, 0.5, {0x808080, 0, 0, 0}},
    };
    for (const SmoothCase& test : cases) {
        SCOPED_TRACE(test.name);
        Surface source = Filled(1, 1, 0xFFFFFF);
        source.AddTransparencyPlane();
        // Two rows high, so that the half pushed down by a vertical fraction has a row to land on.
        Surface target = Filled(4, 2, 0x000000);
        target.DrawSmooth(source, test.x, test.y);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.PixelAt(x, 0), test.expected[x]) << "at " << x;
    }
}

TEST(SurfaceTest, DrawSmoothNeedsATransparencyPlane) {
    const Surface source = Filled(2, 2, 0xFFFFFF);
    Surface target = Filled(2, 2, 0x000000);
    // Nothing is drawn even at a whole position, where the filter would have nothing to spread.
    target.DrawSmooth(source, 0.0, 0.0);
    EXPECT_EQ(target.PixelAt(0, 0), 0x000000);
}

TEST(SurfaceTest, DrawSmoothAppliesThePlaneAndClip) {
    Surface source = Filled(2, 1, 0xFFFFFF);
    source.AddTransparencyPlane();
    source.SetTransparencyAt(1, 0, 128);
    Surface target = Filled(3, 1, 0x000000);
    // The clip drops the opaque white pixel in column 0. The one in column 1 has plane byte 128
    // and blends with black to 255 * 128 / 256 = 127.
    target.DrawSmooth(source, 0.0, 0.0, Rect{1, 0, 3, 1});
    EXPECT_EQ(target.PixelAt(0, 0), 0x000000) << "clipped away";
    EXPECT_EQ(target.PixelAt(1, 0), 0x7F7F7F);
    // No pixel is checked after these two calls. They must merely return for positions that no int
    // can hold.
    target.DrawSmooth(source, 1e300, 0.0);
    target.DrawSmooth(source, std::numeric_limits<double>::quiet_NaN(), 0.0);
}

struct ScaleCase {
    const char* name;
    int source_width;
    int source_height;
    std::vector<int> source;
    int width;
    int height;
    std::vector<int> expected;
};

TEST(SurfaceTest, ScaledAveragesAreas) {
    // Each result pixel averages the source area it covers, rounded to the nearest value: 510 / 4
    // = 127.5 gives 0x80. From two to three, the middle pixel takes a third of each source pixel,
    // an even mix. From three to two, a result pixel covers 1.5 source pixels, and the second
    // holds half a black one and a whole white one: 255 / 1.5 = 170, or 0xAA.
    const ScaleCase cases[] = {
        {"halving averages four pixels",
         2,
         2,
         {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000},
         1,
         1,
         {0x808080}},
        {"two to three shares the middle",
         2,
         1,
         {0x000000, 0xFFFFFF},
         3,
         1,
         {0x000000, 0x808080, 0xFFFFFF}},
        {"three to two weighs thirds",
         3,
         1,
         {0x000000, 0x000000, 0xFFFFFF},
         2,
         1,
         {0x000000, 0xAAAAAA}},
        {"doubling repeats", 1, 1, {0x123456}, 2, 2, {0x123456, 0x123456, 0x123456, 0x123456}},
        {"channels stay apart", 2, 1, {0xFF0000, 0x0000FF}, 1, 1, {0x800080}},
    };
    for (const ScaleCase& test : cases) {
        SCOPED_TRACE(test.name);
        Surface source;
        source.Create(test.source_width, test.source_height);
        for (int i = 0; i < static_cast<int>(test.source.size()); ++i)
            source.SetPixelAt(i % test.source_width, i / test.source_width,
                              test.source[static_cast<std::size_t>(i)]);
        const Surface scaled = source.Scaled(test.width, test.height);
        // The size must be right first, since the loop below turns an index into a position with
        // the expected width.
        ASSERT_EQ(scaled.Width(), test.width);
        ASSERT_EQ(scaled.Height(), test.height);
        for (int i = 0; i < static_cast<int>(test.expected.size()); ++i)
            EXPECT_EQ(scaled.PixelAt(i % test.width, i / test.width),
                      test.expected[static_cast<std::size_t>(i)])
                << "pixel " << i;
    }
}

TEST(SurfaceTest, ScaledKeepsFillColourAndScalesThePlane) {
    Surface source = Filled(2, 1, 0x336699);
    source.AddTransparencyPlane();
    source.SetTransparencyAt(1, 0, 255);
    const Surface scaled = source.Scaled(1, 1);
    EXPECT_EQ(scaled.FillColor(), 0x336699);
    // A new plane starts at 0, so the average is (0 + 255) / 2 = 127.5, rounded to 128.
    EXPECT_EQ(scaled.TransparencyAt(0, 0), 128);
    EXPECT_TRUE(source.Scaled(0, 5).IsEmpty());
    EXPECT_TRUE(source.Scaled(-3, 5).IsEmpty());
}

} // namespace
} // namespace orvela
