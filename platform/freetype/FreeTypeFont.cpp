// FreeTypeFont: measuring and opaque drawing of Latin-1 text into BGR memory.
#include "platform/freetype/FreeTypeFont.h"

#include <algorithm>

namespace orvela {

// Lays text out by glyph advances alone, without kerning, and paints it into 3-byte BGR pixels.
// DrawText fills the box that MeasureText gives, then blends each glyph over it and adds the
// underline last. FillRect and BlendGlyph clip to the target themselves, so text may start or end
// outside it.
Size FreeTypeFont::MeasureText(std::string_view latin1) const {
    int width = 0;
    for (char c : latin1)
        width += m_face->Glyph(static_cast<std::uint8_t>(c)).advance;
    return {width, m_face->Height()};
}

static void FillRect(PixelView target, Rect area, std::uint32_t colour) {
    area = area.Intersected({0, 0, target.width, target.height});
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint8_t* pixel = target.Row(y) + area.left * 3;
        for (int x = area.left; x < area.right; ++x, pixel += 3)
            StoreColour(pixel, colour);
    }
}

// Blends the text colour over what is there by the glyph's coverage.
static void BlendGlyph(PixelView target, const FreeTypeGlyph& glyph, int left, int top,
                       std::uint32_t colour) {
    const int red = static_cast<int>((colour >> 16) & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>(colour & 0xFF);
    // Skips the rows and columns that fall outside the target: with top = -3 the first row drawn
    // is 3.
    const int first_row = std::max(0, -top);
    const int last_row = std::min(glyph.rows, target.height - top);
    const int first_column = std::max(0, -left);
    const int last_column = std::min(glyph.width, target.width - left);
    for (int row = first_row; row < last_row; ++row) {
        const std::uint8_t* coverage = glyph.coverage.data() + row * glyph.width;
        std::uint8_t* pixel = target.Row(top + row) + (left + first_column) * 3;
        for (int column = first_column; column < last_column; ++column, pixel += 3) {
            const int alpha = coverage[column];
            if (alpha == 0)
                continue;
            const int rest = 255 - alpha;
            // Weighted average, with 127 added to round to the nearest value. A channel of 200
            // under black text at alpha 128 gives (200 * 127 + 127) / 255 = 100; alpha 255 gives
            // exactly the text colour.
            pixel[0] = static_cast<std::uint8_t>((pixel[0] * rest + blue * alpha + 127) / 255);
            pixel[1] = static_cast<std::uint8_t>((pixel[1] * rest + green * alpha + 127) / 255);
            pixel[2] = static_cast<std::uint8_t>((pixel[2] * rest + red * alpha + 127) / 255);
        }
    }
}

void FreeTypeFont::DrawText(PixelView target, int x, int y, std::string_view latin1,
                            std::uint32_t text_colour, std::uint32_t background_colour) const {
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0)
        return;
    // Far outside the target nothing can show; the bound also keeps the pixel
    // arithmetic below away from integer overflow.
    constexpr int FAR_AWAY = 1 << 24;
    if (x >= target.width || y >= target.height || x < -FAR_AWAY || y < -FAR_AWAY)
        return;
    const Size extent = MeasureText(latin1);
    // The whole background goes down before the first glyph, so a glyph that overhangs its
    // neighbour is not erased by the neighbour's background.
    FillRect(target, Rect::FromSize(x, y, extent.width, extent.height), background_colour);
    const int baseline = y + m_face->Ascent();
    int pen = x;
    for (char c : latin1) {
        const FreeTypeGlyph& glyph = m_face->Glyph(static_cast<std::uint8_t>(c));
        if (pen >= target.width)
            break;
        // left counts from the pen and top counts upwards from the baseline: with baseline 20 and
        // top 12 the bitmap starts at row 8.
        if (!glyph.coverage.empty())
            BlendGlyph(target, glyph, pen + glyph.left, baseline - glyph.top, text_colour);
        pen += glyph.advance;
    }
    if (m_underline) {
        const int top = baseline + m_face->UnderlinePosition();
        FillRect(target, Rect::FromSize(x, top, extent.width, m_face->UnderlineThickness()),
                 text_colour);
    }
}

} // namespace orvela
