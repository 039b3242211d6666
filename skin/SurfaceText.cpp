// Text, lines and rectangles on a Surface with the process-wide drawing style.
// Text is drawn by the platform's font straight into the surface's pixels, so it
// is composited like any other pixel; transparency planes and keys are untouched.

#include "skin/DrawingStyle.h"
#include "skin/Surface.h"

#include "platform/Font.h"

#include <cstdlib>

namespace orvela {

namespace {

void FillSquare(Surface& surface, int x, int y, int size, int colour) {
    const int half = (size - 1) / 2;
    surface.FillRect(Rect::FromSize(x - half, y - half, size, size), colour);
}

} // namespace

void Surface::DrawText(std::string_view text, int x, int y) {
    const Font* font = RealisedDrawingFont();
    if (!font || IsEmpty() || text.empty())
        return;
    const FontSpec& font_record = DrawingFont();
    font->DrawText(View(), x, y - 1, text,
                   static_cast<std::uint32_t>(font_record.text_colour) & 0xFFFFFF,
                   static_cast<std::uint32_t>(font_record.background_colour) & 0xFFFFFF);
}

Size Surface::MeasureText(std::string_view text) {
    const Font* font = RealisedDrawingFont();
    if (!font)
        return Size{};
    return font->MeasureText(text);
}

// The realised font already lives until the font record changes, so a text
// block only has to be balanced.
void Surface::BeginText() {
    ++m_text_depth;
}

void Surface::EndText() {
    if (m_text_depth > 0)
        --m_text_depth;
}

// Bresenham from (x1, y1) up to, not including, (x2, y2), as pens have always
// drawn lines; y is one greater than the row.
void Surface::DrawLine(int x1, int y1, int x2, int y2) {
    const DrawingPen& pen = CurrentDrawingPen();
    if (pen.style == DrawingPen::INVISIBLE || IsEmpty())
        return;
    // Far-off end points would only cost time: nothing beyond the surface is drawn.
    constexpr int LIMIT = 1 << 20;
    if (std::abs(x1) > LIMIT || std::abs(x2) > LIMIT || std::abs(y1) > LIMIT ||
        std::abs(y2) > LIMIT)
        return;
    int x = x1;
    int y = y1 - 1;
    const int end_x = x2;
    const int end_y = y2 - 1;
    const int dx = std::abs(end_x - x);
    const int dy = -std::abs(end_y - y);
    const int step_x = x < end_x ? 1 : -1;
    const int step_y = y < end_y ? 1 : -1;
    int error = dx + dy;
    while (x != end_x || y != end_y) {
        FillSquare(*this, x, y, pen.width, pen.colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

void Surface::DrawRect(int left, int top, int right, int bottom) {
    if (IsEmpty() || right < left || bottom < top)
        return;
    FillRect(Rect{left, top, right + 1, bottom + 1}, CurrentDrawingBrush().colour);
    const DrawingPen& pen = CurrentDrawingPen();
    if (pen.style == DrawingPen::INVISIBLE)
        return;
    const int width = pen.width;
    FillRect(Rect{left, top, right + 1, top + width}, pen.colour);
    FillRect(Rect{left, bottom + 1 - width, right + 1, bottom + 1}, pen.colour);
    FillRect(Rect{left, top, left + width, bottom + 1}, pen.colour);
    FillRect(Rect{right + 1 - width, top, right + 1, bottom + 1}, pen.colour);
}

} // namespace orvela
