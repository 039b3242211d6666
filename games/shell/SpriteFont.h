#pragma once
// A text font made of consecutive bank pictures, one per glyph. A character
// advances by its glyph's width, a space by a third of the first glyph's height.
// Text is placed by one of four alignments; the justified one widens the spaces
// so that the line fills the screen between two equal margins.

#include "games/shell/GameCanvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class PictureBank;

enum class TextAlign {
    LEFT = 0,      // starts at x
    CENTRE = 1,    // centred on x
    RIGHT = 2,     // ends at x
    JUSTIFIED = 3, // from x to 320 - x
};

class SpriteFont {
public:
    // The glyph number (0 based) of a character other than a space.
    using GlyphOf = int (*)(char character);

    SpriteFont() = default;
    // Glyphs first_picture .. first_picture + glyph_count - 1 of the bank; a
    // missing glyph picture draws nothing and advances by nothing.
    SpriteFont(const PictureBank& bank, int first_picture, int glyph_count, GlyphOf glyph_of);

    // Letters in colours: each set is a run of glyph_count pictures starting at
    // its number, and a letter or digit takes the set of its place in the
    // alphabet or its value, modulo the number of sets (other characters the first).
    void SetColourSets(std::vector<int> first_pictures);
    // Drawn with a time, each character bobs up and down by up to amplitude pixels.
    void SetBob(int amplitude) { m_bob = amplitude; }
    int Bob() const { return m_bob; }

    int Height() const { return m_height; }
    int Advance(char character) const;
    int TextWidth(std::string_view text) const;
    // Draws with the glyphs' own mode, or faded (mask-opacity mode) below full opacity.
    void Draw(GameCanvas& canvas, std::string_view text, int x, int y, TextAlign align,
              int opacity = GameCanvas::FULL_OPACITY, int time_ms = -1) const;
    // The x of the first character and the extra width per space for that alignment.
    std::pair<int, int> Placement(std::string_view text, int x, TextAlign align) const;

    // Breaks text into lines at spaces, each at most width wide where it can be;
    // a word wider than the line stands on a line of its own.
    std::vector<std::string> BreakLines(std::string_view text, int width) const;

private:
    const BankPicture* Glyph(char character) const;
    int FirstPictureOf(char character) const;

    const PictureBank* m_bank = nullptr;
    int m_first_picture = 0;
    int m_glyph_count = 0;
    GlyphOf m_glyph_of = nullptr;
    int m_height = 0;
    std::vector<int> m_colour_sets;
    int m_bob = 0;
};

} // namespace orvela
