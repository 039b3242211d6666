/*
 * Draws small one-colour pictures on a GameCanvas and reads pixels back to pin down blending,
 * clipping and the widening of 5-6-5 colours. Where the drawn area matters, TakeRedrawn is read as
 * well: it returns what changed since its last call and starts afresh, so those tests call it once
 * before drawing. Rectangles exclude their right and bottom edges.
 */
#include "games/shell/GameCanvas.h"

#include "ShellTestBank.h"

namespace orvela {
namespace {

using test::SolidPicture;

constexpr std::uint16_t WHITE = 0xFFFF;
constexpr std::uint16_t BLACK = 0x0000;

struct Channels {
    int red, green, blue;
    friend bool operator==(const Channels&, const Channels&) = default;
};

// Green has six bits and the others five, so white splits into {31, 63, 31}.
Channels Of(std::uint16_t colour) {
    return {colour >> 11, (colour >> 5) & 0x3F, colour & 0x1F};
}

TEST(GameCanvasTest, DrawModesFollowTheirPixelRules) {
    struct Case {
        const char* name;
        int mode;
        std::uint16_t source;
        int mask;
        int opacity;
        Channels expected; // over a white screen
    };
    // The mask tells how much of the screen stays: at 128, 31 * 128 / 256 is 15.5 and is cut to
    // 15. At 255 the same sum would give 30, so the expected 31 requires that such pixels are
    // skipped outright.
    const Case cases[] = {
        {"copy", 0, BLACK, 0, 256, {0, 0, 0}},
        {"key colour skipped", 1, 0x1234, 0, 256, {31, 63, 31}},
        {"mask 0 copies", 2, BLACK, 0, 256, {0, 0, 0}},
        {"mask 255 skips", 2, BLACK, 255, 256, {31, 63, 31}},
        {"mask 128 over white", 2, BLACK, 128, 256, {15, 31, 15}},
        {"opacity 0 keeps the screen", 3, BLACK, 0, 0, {31, 63, 31}},
        {"half opacity", 3, BLACK, 0, 128, {15, 31, 15}},
        {"mask 255 skips at full opacity", 3, BLACK, 255, 256, {31, 63, 31}},
    };
    for (const Case& c : cases) {
        GameCanvas canvas;
        canvas.Fill(WHITE);
        BankPicture picture = SolidPicture(2, 2, c.source, c.mode);
        picture.key = 0x1234;
        if (!picture.mask.empty())
            picture.mask.assign(4, static_cast<std::uint8_t>(c.mask));
        canvas.DrawPicture(picture, 5, 5, -1, c.opacity);
        // A 2 x 2 picture at 5 ends at 6, so 7 is just outside and must stay white.
        EXPECT_EQ(Of(canvas.Pixel(6, 6)), c.expected) << c.name;
        EXPECT_EQ(canvas.Pixel(7, 7), WHITE) << c.name;
    }
}

TEST(GameCanvasTest, ClipsToTheScreenAndTheClipAreaAndRecordsWhatWasDrawn) {
    GameCanvas canvas;
    canvas.TakeRedrawn();
    const BankPicture picture = SolidPicture(10, 10, WHITE);
    // Of the 10 x 10 pixels, columns 0 to 4 and rows 315 to 319 lie on the screen.
    canvas.DrawPicture(picture, -5, 315);
    EXPECT_EQ(canvas.TakeRedrawn(), (Rect{0, 315, 5, 320}));
    EXPECT_EQ(canvas.Pixel(4, 319), WHITE);

    canvas.DrawPicture(picture, 320, 0); // starts beyond the screen: nothing
    canvas.DrawPicture(picture, 0, -10);
    EXPECT_TRUE(canvas.TakeRedrawn().IsEmpty());

    canvas.Clip(Rect{100, 100, 104, 102});
    canvas.DrawPicture(picture, 95, 95);
    canvas.Unclip();
    EXPECT_EQ(canvas.TakeRedrawn(), (Rect{100, 100, 104, 102}));
    EXPECT_EQ(canvas.Pixel(104, 100), BLACK);
    EXPECT_EQ(canvas.Pixel(103, 101), WHITE);
}

TEST(GameCanvasTest, PicturesWithoutTheirPixelsOrMaskDrawNothing) {
    GameCanvas canvas;
    canvas.TakeRedrawn();
    BankPicture no_mask = SolidPicture(4, 4, WHITE, 2);
    no_mask.mask.clear();
    BankPicture short_pixels = SolidPicture(4, 4, WHITE);
    short_pixels.pixels.resize(3);
    BankPicture mask = SolidPicture(4, 4, WHITE);
    mask.is_mask = true;
    for (const BankPicture& picture : {no_mask, short_pixels, mask})
        canvas.DrawPicture(picture, 0, 0);
    EXPECT_TRUE(canvas.TakeRedrawn().IsEmpty());
    EXPECT_EQ(canvas.Pixel(0, 0), BLACK);
}

TEST(GameCanvasTest, ColoursWidenToEightBitsPerChannel) {
    EXPECT_EQ(GameCanvas::ToRgb888(0xFFFF), 0xFFFFFFu);
    EXPECT_EQ(GameCanvas::ToRgb888(0xF800), 0xFF0000u);
    // The top bits are repeated below: 0x80 is kept as 10000 and widens to 10000100, which is
    // 0x84.
    EXPECT_EQ(GameCanvas::ToRgb888(GameCanvas::Rgb565(0x80, 0x40, 0x20)), 0x844121u);
}

} // namespace
} // namespace orvela
