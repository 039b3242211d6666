/*
 * Checks how a sprite font measures, places, draws and breaks text, using glyphs of two known
 * widths so that expected pixels can be worked out by hand. The fixture decodes a three-picture
 * bank and builds the font on it. The tests then compare widths, start positions, drawn pixels and
 * split lines.
 */
#include "games/shell/SpriteFont.h"

#include "ShellTestBank.h"

namespace orvela {
namespace {

using test::BankOf;
using test::SolidPicture;

// Glyphs: 'A' 6 wide, 'B' 9 wide, both 12 high; anything else is 'A'.
int GlyphOf(char character) {
    return character == 'B' ? 1 : 0;
}

class SpriteFontTest : public ::testing::Test {
protected:
    // Declared before the font because members are built in order and the font takes the bank.
    // Picture 0 is a filler, so glyph 0 is picture 1.
    PictureBank m_bank =
        BankOf({SolidPicture(1, 1, 0), SolidPicture(6, 12, 0xFFFF), SolidPicture(9, 12, 0xFFFF)});
    SpriteFont m_font{m_bank, 1, 2, GlyphOf};
};

TEST_F(SpriteFontTest, AdvancesByGlyphWidthAndSpacesByAThirdOfTheHeight) {
    EXPECT_EQ(m_font.Height(), 12);
    EXPECT_EQ(m_font.TextWidth("AB A"), 6 + 9 + 4 + 6);
}

TEST_F(SpriteFontTest, PlacesTextByItsAlignment) {
    struct Case {
        const char* text;
        int x;
        TextAlign align;
        int first_x;
        int extra_per_space;
    };
    // "AB" is 15 wide: centred at 100 it starts at 100 - 7 = 93, right-aligned at 85.
    const Case cases[] = {
        {"AB", 100, TextAlign::LEFT, 100, 0},
        {"AB", 100, TextAlign::CENTRE, 93, 0},
        {"AB", 100, TextAlign::RIGHT, 85, 0},
        // (321 - 2 * 10 - 29) / 2 spaces
        {"A B A", 10, TextAlign::JUSTIFIED, 10, 136},
        // Nothing to widen: left-aligned, no division by zero.
        {"ABBA", 10, TextAlign::JUSTIFIED, 10, 0},
        // Wider than the line: the spaces are not narrowed.
        {"A B", 159, TextAlign::JUSTIFIED, 159, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_font.Placement(c.text, c.x, c.align),
                  std::make_pair(c.first_x, c.extra_per_space))
            << c.text << " at " << c.x;
}

TEST_F(SpriteFontTest, JustifiedTextEndsAtTheRightMargin) {
    GameCanvas canvas;
    m_font.Draw(canvas, "A B", 10, 0, TextAlign::JUSTIFIED);
    // 10 + 6 + 4 + (321 - 20 - 19) = 302: the last glyph covers 302..310.
    EXPECT_EQ(canvas.Pixel(310, 5), 0xFFFF);
    EXPECT_EQ(canvas.Pixel(301, 5), 0);
}

TEST_F(SpriteFontTest, BreaksLinesAtSpacesAndNeverLoopsOnALongWord) {
    using Lines = std::vector<std::string>;
    // "AA AA" is 12 + 4 + 12 = 28 wide and fits 30; a third word would need 44.
    EXPECT_EQ(m_font.BreakLines("AA AA AA", 30), (Lines{"AA AA", "AA"}));
    EXPECT_EQ(m_font.BreakLines("  AA   AA  ", 100), (Lines{"AA AA"}));
    EXPECT_EQ(m_font.BreakLines("A BBBBBBBBBB A", 20), (Lines{"A", "BBBBBBBBBB", "A"}));
    EXPECT_EQ(m_font.BreakLines("", 20), Lines{});
    // Even at width 0 a word is kept whole on its own line.
    EXPECT_EQ(m_font.BreakLines("AAAA", 0), (Lines{"AAAA"}));
}

} // namespace
} // namespace orvela
