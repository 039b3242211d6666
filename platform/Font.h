#pragma once
// A realised font: a face at a pixel size with its style, able to measure and
// draw 8-bit Latin-1 text into 24-bit pixel memory with an opaque background.
// Made by Platform::RealiseFont; owns its rasteriser state, not the pixels.

#include "platform/Geometry.h"
#include "platform/PixelView.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvela {

inline constexpr int FONT_BOLD = 1;
inline constexpr int FONT_ITALIC = 2;
inline constexpr int FONT_UNDERLINE = 4;

struct FontRequest {
    std::string face = "Arial"; // Latin-1 family name; empty or unknown gives the default face
    int size_points = 10;       // at a fixed 96 dpi; 0 or less gives the default size 10
    int style = 0;              // FONT_* bits
};

class Font {
public:
    virtual ~Font() = default;

    // Character height (em size) in pixels: round(size * 96 / 72), 16 for size 12.
    virtual int CharacterHeight() const = 0;
    // Height of a line's cell (ascent + descent, a little more than the character
    // height), in pixels; the height MeasureText gives.
    virtual int Height() const = 0;
    // Distance from the top of the cell to the baseline, in pixels.
    virtual int Ascent() const = 0;
    // Family name of the face actually used (after fallback), UTF-8.
    virtual std::string FamilyName() const = 0;
    // Width (advance sum) and height (cell height) of the Latin-1 text, in pixels.
    virtual Size MeasureText(std::string_view latin1) const = 0;
    // Draws the text with the top-left of its cell at (x, y), painting the
    // background colour behind every glyph cell; clipped to the target; colours 0xRRGGBB.
    virtual void DrawText(PixelView target, int x, int y, std::string_view latin1,
                          std::uint32_t text_colour, std::uint32_t background_colour) const = 0;
};

} // namespace orvela
