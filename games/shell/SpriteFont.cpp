/*
 * Measures, places, wraps and draws text whose glyphs are bank pictures. Measuring and drawing
 * find characters through the same Glyph lookup, so widths agree with what is painted, and
 * TextWidth serves both Placement and BreakLines. The font holds a plain pointer to the bank,
 * which must outlive it, and looks pictures up at each use. A default-made font has no bank: it
 * draws nothing and measures zero.
 */
#include "games/shell/SpriteFont.h"

#include "storage/PictureBank.h"

#include <algorithm>
#include <cmath>

namespace orvela {

SpriteFont::SpriteFont(const PictureBank& bank, int first_picture, int glyph_count,
                       GlyphOf glyph_of)
    : m_bank(&bank), m_first_picture(first_picture), m_glyph_count(glyph_count),
      m_glyph_of(glyph_of) {
    // Without a first picture the height stays 0, and spaces then have no width either.
    if (const BankPicture* first = bank.Picture(first_picture))
        m_height = first->height;
}

void SpriteFont::SetColourSets(std::vector<int> first_pictures) {
    m_colour_sets = std::move(first_pictures);
}

int SpriteFont::FirstPictureOf(char character) const {
    if (m_colour_sets.empty())
        return m_first_picture;
    int place = 0;
    if (character >= 'A' && character <= 'Z')
        place = character - 'A';
    else if (character >= 'a' && character <= 'z')
        place = character - 'a';
    else if (character >= '0' && character <= '9')
        place = character - '0';
    // With 4 sets, 'F' and 'f' (place 5) take set 1 and '7' takes set 3.
    return m_colour_sets[static_cast<std::size_t>(place) % m_colour_sets.size()];
}

const BankPicture* SpriteFont::Glyph(char character) const {
    if (!m_bank || !m_glyph_of)
        return nullptr;
    const int glyph = m_glyph_of(character);
    // A number outside the run would pick a bank picture that is not a glyph of this font.
    if (glyph < 0 || glyph >= m_glyph_count)
        return nullptr;
    // A colour set not yet made falls back to the plain glyph.
    if (const BankPicture* coloured = m_bank->Picture(FirstPictureOf(character) + glyph))
        return coloured;
    return m_bank->Picture(m_first_picture + glyph);
}

int SpriteFont::Advance(char character) const {
    if (character == ' ')
        return m_height / 3;
    const BankPicture* glyph = Glyph(character);
    return glyph ? glyph->width : 0;
}

int SpriteFont::TextWidth(std::string_view text) const {
    int width = 0;
    for (char character : text)
        width += Advance(character);
    return width;
}

std::pair<int, int> SpriteFont::Placement(std::string_view text, int x, TextAlign align) const {
    const int width = TextWidth(text);
    switch (align) {
    case TextAlign::CENTRE:
        return {x - width / 2, 0};
    case TextAlign::RIGHT:
        return {x - width, 0};
    case TextAlign::JUSTIFIED: {
        const auto spaces = std::count(text.begin(), text.end(), ' ');
        // A line without spaces has nothing to widen: it stays left-aligned.
        if (spaces == 0)
            return {x, 0};
        // The room between the margins beyond the text's own width is shared out: 30 spare pixels
        // over 4 spaces add 7 to each, and the remaining 2 stay at the right end.
        const int extra = (GameCanvas::SIZE + 1 - 2 * x - width) / static_cast<int>(spaces);
        // A line wider than the room gives a negative share; its spaces then keep their normal
        // width.
        return {x, std::max(0, extra)};
    }
    case TextAlign::LEFT:
        break;
    }
    return {x, 0};
}

void SpriteFont::Draw(GameCanvas& canvas, std::string_view text, int x, int y, TextAlign align,
                      int opacity, int time_ms) const {
    auto [pen, extra_per_space] = Placement(text, x, align);
    const bool faded = opacity < GameCanvas::FULL_OPACITY;
    int index = 0;
    for (char character : text) {
        // Spaces count too, so the wave's phase follows the place in the text.
        ++index;
        if (character == ' ') {
            pen += Advance(' ') + extra_per_space;
            continue;
        }
        if (const BankPicture* glyph = Glyph(character)) {
            // A slow wave runs along the letters.
            const int bob =
                m_bob > 0 && time_ms >= 0
                    ? static_cast<int>(std::lround(m_bob * std::sin(time_ms / 220.0 + index * 0.8)))
                    : 0;
            // Mode 3 needs a mask, so a glyph without one is drawn in its own mode even when
            // faded. The bob shifts y alone and leaves the spacing as measured.
            canvas.DrawPicture(*glyph, pen, y + bob, faded && !glyph->mask.empty() ? 3 : -1,
                               opacity);
            pen += glyph->width;
        }
    }
}

std::vector<std::string> SpriteFont::BreakLines(std::string_view text, int width) const {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        // Runs of spaces are skipped here and words rejoined with a single one, so extra spaces do
        // not survive the wrapping.
        while (at < text.size() && text[at] == ' ')
            ++at;
        if (at >= text.size())
            break;
        // For the last word find gives npos, which the minimum turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end;
        const std::string candidate =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line takes its word unmeasured; otherwise an over-wide word would push an empty
        // line before it.
        if (line.empty() || TextWidth(candidate) <= width) {
            line = candidate;
            continue;
        }
        lines.push_back(line);
        line = std::string(word);
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace orvela
