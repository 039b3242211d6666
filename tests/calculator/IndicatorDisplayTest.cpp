/*
 * Checks where an IndicatorDisplay places its glyph pictures and which frame each slot shows. The
 * fixture registers the headless platform for text, then creates the display on a 400 by 100 stage
 * from plain one-colour glyphs. A test sets a number, message or rectangle and reads the slots
 * back, without redrawing unless it inspects pixels. Slots count from the right, so slot 0 holds
 * the last character.
 */
#include "calculator/IndicatorDisplay.h"

#include "platform/headless/HeadlessPlatform.h"
#include "skin/ClpImage.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"

#include <gtest/gtest.h>
#include <string>

namespace orvela {
namespace {

// A digits picture of 23 glyphs, glyph i filled with colour i + 1.
std::unique_ptr<ClpImage> MakeDigits(int width, int height) {
    auto digits = std::make_unique<ClpImage>();
    for (int i = 0; i < 23; ++i) {
        Surface glyph;
        // The fill colours differ from glyph to glyph, so a single composed pixel tells which
        // glyph was drawn there.
        glyph.Create(width, height, i + 1);
        digits->AddFrame(glyph);
    }
    return digits;
}

class IndicatorDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextPlatform(&m_platform);
        m_stage.SetSize(400, 100);
        m_digits = MakeDigits(12, 20);
        // The rectangle runs from 10,10 to 310,70 and the last number is the right offset: glyphs
        // end at 310 - 6 = 304, which leaves 294 pixels, or 24 whole glyphs of 12.
        m_indicator.Create(m_stage, *m_digits, 10, 10, 310, 70, 6);
    }
    void TearDown() override { SetTextPlatform(nullptr); }

    // Where slot i stands and which frame it shows.
    void ExpectSlot(int slot, int x, int frame) {
        const ClpImage* picture = m_indicator.Slot(slot);
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_TRUE(picture->IsVisible());
        EXPECT_EQ(picture->X(), x);
        // Glyphs are centred in the height and set one pixel lower: (70 - 10 - 20) / 2 + 10 + 1 =
        // 31.
        EXPECT_EQ(picture->Y(), (70 - 10 - 20) / 2 + 10 + 1);
        EXPECT_EQ(picture->Z(), IndicatorDisplay::GLYPH_DEPTH);
        EXPECT_EQ(picture->CurrentFrame(), frame);
    }
    // An unused slot is parked at x -1000, so its position and not its visible flag tells that it
    // is empty.
    void ExpectHidden(int slot) { EXPECT_EQ(m_indicator.Slot(slot)->X(), -1000) << slot; }

    HeadlessPlatform m_platform;
    SpriteStage m_stage;
    std::unique_ptr<ClpImage> m_digits;
    IndicatorDisplay m_indicator;
};

TEST_F(IndicatorDisplayTest, MapsEveryCharacterToItsGlyph) {
    const std::string characters = "0123456789abcdefABCDEF.-+^#:'x ";
    // Capital and small hex digits share frames 10 to 15; "x" and the space have no glyph of their
    // own and fall back to frame 0.
    const int frames[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                          10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0,  0};
    for (std::size_t i = 0; i < characters.size(); ++i) {
        EXPECT_EQ(IndicatorDisplay::GlyphFrame(characters[i]), frames[i]) << characters[i];
    }
}

TEST_F(IndicatorDisplayTest, RightAlignsGlyphsAtTheRightOffset) {
    m_indicator.SetNumber("-1.5^+3", true);
    const int right = 310 - 6;
    // The text read backwards: "3" is frame 3 at x 292, and the leading "-" is frame 17 at x 220.
    const int frames[] = {3, 18, 19, 5, 16, 1, 17};
    for (int i = 0; i < 7; ++i) {
        ExpectSlot(i, right - 12 * (i + 1), frames[i]);
    }
    for (int i = 7; i < IndicatorDisplay::SLOT_COUNT; ++i) {
        ExpectHidden(i);
    }
    EXPECT_EQ(m_indicator.GlyphWidth(), 12);
}

TEST_F(IndicatorDisplayTest, ShowsZeroForAnEmptyTextAndOnlyTheLast25Characters) {
    m_indicator.SetNumber("", true);
    ExpectSlot(0, 304 - 12, 0);
    ExpectHidden(1);
    // Of these 31 characters the last is "E", frame 14. Slot 23 starts at 304 - 288 = 16, inside
    // the left edge 10, but slot 24 would start at 4.
    m_indicator.SetNumber("12345678901234567890abcdefABCDE", true);
    ExpectSlot(0, 304 - 12, 14);
    ExpectSlot(23, 304 - 12 * 24, 8); // the 24th from the right is "8"
    ExpectHidden(24);                 // the 25th would stick out of the display on the left
    m_indicator.SetRectangle(0, 10, 310, 70);
    ExpectSlot(24, 304 - 12 * 25, 7); // with room, the 25th from the right is "7"
}

TEST_F(IndicatorDisplayTest, WiderGlyphsStayRightAligned) {
    m_indicator.SetNumber("42", true);
    auto wide = MakeDigits(30, 20);
    m_indicator.SetDigitsPicture(*wide);
    ExpectSlot(0, 304 - 30, 2);
    ExpectSlot(1, 304 - 60, 4);
    EXPECT_EQ(m_indicator.GlyphWidth(), 30);
    // Changing the digits picture must reuse the slots' places on the stage; leftover pictures
    // would raise this count.
    EXPECT_EQ(m_stage.Pictures().size(), static_cast<std::size_t>(IndicatorDisplay::SLOT_COUNT));
}

TEST_F(IndicatorDisplayTest, MessagesReplaceTheDigitsUntilRemoved) {
    m_indicator.SetNumber("7", true);
    m_indicator.SetMessage("division by zero");
    ASSERT_TRUE(m_indicator.HasMessage());
    EXPECT_EQ(m_indicator.CopyText(), "division by zero");
    for (int i = 0; i < IndicatorDisplay::SLOT_COUNT; ++i) {
        EXPECT_FALSE(m_indicator.Slot(i)->IsVisible());
    }
    const Surface* picture = m_indicator.MessagePicture()->Frame(0);
    ASSERT_NE(picture, nullptr);
    // The message may be at most 289 pixels wide here.
    EXPECT_LE(picture->Width(), 310 - 10 - 6 - 10 + 5);
    // With false as second argument a number leaves the message standing; with true, as below, it
    // removes it.
    m_indicator.SetNumber("8", false);
    EXPECT_TRUE(m_indicator.HasMessage());
    EXPECT_EQ(m_indicator.CopyText(), "division by zero");
    m_indicator.SetNumber("9", true);
    EXPECT_FALSE(m_indicator.HasMessage());
    EXPECT_EQ(m_indicator.CopyText(), "9");
    ExpectSlot(0, 304 - 12, 9);
    m_indicator.SetMessage("overflow");
    m_indicator.Clear();
    EXPECT_FALSE(m_indicator.HasMessage());
    EXPECT_EQ(m_indicator.CopyText(), "0") << "what the display shows";
}

TEST_F(IndicatorDisplayTest, GlyphsThatWouldStickOutOnTheLeftAreNotShown) {
    m_indicator.SetRectangle(10, 10, 64, 70); // 48 pixels for glyphs: four of 12
    EXPECT_EQ(m_indicator.Capacity(), 4);
    m_indicator.SetNumber("12:34", true);
    // Slots 0 to 3 take "4", "3", ":" and "2". The "1" would start at 58 - 60 = -2, left of the
    // edge at 10, and comes back once the rectangle widens.
    ExpectSlot(0, 58 - 12, 4);
    ExpectSlot(3, 58 - 48, 2);
    ExpectHidden(4);
    m_indicator.SetRectangle(10, 10, 310, 70);
    ExpectSlot(4, 304 - 60, 1);
}

TEST_F(IndicatorDisplayTest, AShownMessageIsCutAgainWhenTheDisplayShrinks) {
    m_indicator.SetMessage("a long message that runs over a narrow display");
    const int wide = m_indicator.MessagePicture()->Frame(0)->Width();
    m_indicator.SetRectangle(10, 10, 110, 70);
    ASSERT_TRUE(m_indicator.HasMessage());
    EXPECT_LE(m_indicator.MessagePicture()->Frame(0)->Width(), 110 - 10 - 6 - 10 + 5);
    EXPECT_LT(m_indicator.MessagePicture()->Frame(0)->Width(), wide);
    // The full text is kept beside the cut picture, which is why widening the display again
    // restores the first width.
    EXPECT_EQ(m_indicator.CopyText(), "a long message that runs over a narrow display");
    m_indicator.SetRectangle(10, 10, 310, 70);
    EXPECT_EQ(m_indicator.MessagePicture()->Frame(0)->Width(), wide);
}

TEST_F(IndicatorDisplayTest, ComposesTheGlyphsOnTheStage) {
    m_indicator.SetNumber("10", true);
    m_stage.Redraw(nullptr);
    const Surface& buffer = m_stage.BackBuffer();
    const int y = 31;
    // Slot 0 covers x 292 to 303 and slot 1 x 280 to 291; both pixels lie in the last column of
    // their glyph, on its top row.
    EXPECT_EQ(buffer.PixelAt(304 - 1, y), 1);  // "0" glyph, colour 1
    EXPECT_EQ(buffer.PixelAt(304 - 13, y), 2); // "1" glyph, colour 2
}

} // namespace
} // namespace orvela
