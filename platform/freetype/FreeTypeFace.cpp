// FreeTypeFace: metrics from the sized face, Latin-1 glyphs rendered with
// FreeType's antialiasing (8-bit coverage), synthetic bold and italic when the
// file has no such style of its own.
#include "platform/freetype/FreeTypeFace.h"

#include <algorithm>
#include <cstring>

#include FT_SYNTHESIS_H

namespace orvela {

// Turns a sized FreeType face into pixel metrics and lazily rendered glyph bitmaps. The
// constructor converts FreeType's 26.6 fixed-point metrics to whole pixels, so the face must
// already have its size set. Glyph looks a code up in the 256-entry cache and calls Render on
// first use, which copies the coverage out because FreeType reuses one glyph slot per face.
static int CeilPixels(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

FreeTypeFace::FreeTypeFace(FT_Face face, std::shared_ptr<const void> library, int pixel_size,
                           bool synthetic_bold, bool synthetic_italic)
    : m_face(face), m_library(std::move(library)), m_pixel_size(pixel_size),
      m_synthetic_bold(synthetic_bold), m_synthetic_italic(synthetic_italic) {
    const FT_Size_Metrics& metrics = face->size->metrics;
    m_ascent = CeilPixels(metrics.ascender);
    m_descent = CeilPixels(-metrics.descender);
    // Keeps the line at least one em high: with ascent 11, descent 3 and pixel size 16 the ascent
    // grows to 13.
    if (m_ascent + m_descent < pixel_size)
        m_ascent = pixel_size - m_descent;
    if (FT_IS_SCALABLE(face)) {
        FT_Fixed scale = metrics.y_scale;
        int position = -CeilPixels(FT_MulFix(face->underline_position, scale));
        int thickness = CeilPixels(FT_MulFix(face->underline_thickness, scale));
        m_underline_position = std::clamp(-position, 1, std::max(1, m_descent - 1));
        m_underline_thickness = std::clamp(thickness, 1, std::max(1, pixel_size / 8));
    }
}

FreeTypeFace::~FreeTypeFace() {
    // The destructor body runs before m_library is released, so the FreeType library is still
    // alive here.
    FT_Done_Face(m_face);
}

std::string FreeTypeFace::FamilyName() const {
    return m_face->family_name ? m_face->family_name : "";
}

const FreeTypeGlyph& FreeTypeFace::Glyph(std::uint8_t code) {
    FreeTypeGlyph& glyph = m_glyphs[code];
    if (!glyph.rendered)
        Render(code, glyph);
    return glyph;
}

void FreeTypeFace::Render(std::uint8_t code, FreeTypeGlyph& glyph) {
    // Set before any early return, so a glyph that will not load stays blank and is not tried
    // again.
    glyph.rendered = true;
    // Latin-1 codes are the first 256 Unicode code points.
    FT_UInt index = FT_Get_Char_Index(m_face, code);
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return;
    FT_GlyphSlot slot = m_face->glyph;
    if (m_synthetic_italic)
        FT_GlyphSlot_Oblique(slot);
    if (m_synthetic_bold)
        FT_GlyphSlot_Embolden(slot);
    // Slanting and emboldening change the outline, so both must come before it is turned into
    // pixels.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is already stored, so a glyph in another pixel format still moves the pen.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int row = 0; row < glyph.rows; ++row) {
        // The pitch may be larger than the width, so rows are copied one at a time into a packed
        // buffer.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(glyph.coverage.data() + static_cast<size_t>(row) * glyph.width, source,
                    glyph.width);
    }
}

} // namespace orvela
