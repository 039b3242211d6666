#pragma once
// One face of one font file at one pixel size, with the glyphs of the 256
// Latin-1 codes rendered (antialiased) on first use and kept. Shared by every
// realised font that asks for the same file, size and synthetic style.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace orvela {

struct FreeTypeGlyph {
    bool rendered = false;
    int advance = 0; // pixels from this pen position to the next
    int left = 0;    // bitmap's left edge relative to the pen
    int top = 0;     // bitmap's top edge above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage; // width * rows, 0..255
};

class FreeTypeFace {
public:
    // Takes ownership of the face, already sized; keeps the library that made it alive.
    FreeTypeFace(FT_Face face, std::shared_ptr<const void> library, int pixel_size,
                 bool synthetic_bold, bool synthetic_italic);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    int PixelSize() const { return m_pixel_size; }
    int Ascent() const { return m_ascent; }
    int Height() const { return m_ascent + m_descent; }
    int UnderlinePosition() const { return m_underline_position; } // rows below the baseline
    int UnderlineThickness() const { return m_underline_thickness; }
    std::string FamilyName() const;
    const FreeTypeGlyph& Glyph(std::uint8_t code);

private:
    void Render(std::uint8_t code, FreeTypeGlyph& glyph);

    FT_Face m_face;
    std::shared_ptr<const void> m_library;
    int m_pixel_size;
    bool m_synthetic_bold;
    bool m_synthetic_italic;
    int m_ascent = 0;
    int m_descent = 0;
    int m_underline_position = 1;
    int m_underline_thickness = 1;
    std::array<FreeTypeGlyph, 256> m_glyphs;
};

} // namespace orvela
