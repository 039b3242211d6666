/*
 * Turns a finished MessageBoxLayout into pixels, back to front, with opaque fills, a smoothed disc
 * and text. Paint clears the whole target, then draws caption band, icon, text lines, button band
 * and buttons, each over what came before. The order matters: FillDisc mixes its edge with the
 * pixels already there, and text is drawn with the colour just filled beneath it. The painter
 * keeps only font references, so the pressed button is passed in on each call.
 */
#include "platform/MessageBoxPainter.h"

#include <algorithm>

namespace orvela {

namespace {

constexpr std::uint32_t TEXT_COLOUR = 0x000000;
constexpr std::uint32_t CAPTION_TEXT_COLOUR = 0xFFFFFF;
constexpr std::uint32_t BAND_LINE_COLOUR = 0xDFDFDF;
constexpr std::uint32_t PRESSED_BORDER_COLOUR = 0x005499;

// Clips to the target first, so callers may pass rectangles that reach past its edges.
void FillRect(PixelView target, const Rect& rect, std::uint32_t colour) {
    const Rect clipped = rect.Intersected({0, 0, target.width, target.height});
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::uint8_t* pixel = target.Row(y) + clipped.left * 3;
        for (int x = clipped.left; x < clipped.right; ++x, pixel += 3)
            StoreColour(pixel, colour);
    }
}

// Four strips one pixel thick, all inside the rectangle, because right and bottom are one past the
// last pixel.
void FrameRect(PixelView target, const Rect& rect, std::uint32_t colour) {
    FillRect(target, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillRect(target, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillRect(target, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    FillRect(target, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

Rect Shrunk(const Rect& rect, int by) {
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// Mixes each channel separately, `parts` out of `of` of the way to `to`. Going from 0xFF to 0x1F
// with 8 of 16 gives 255 - 224 * 8 / 16 = 143. The channels are signed because b - a can be
// negative.
std::uint32_t Blend(std::uint32_t from, std::uint32_t to, int parts, int of) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        result |= static_cast<std::uint32_t>(a + (b - a) * parts / of) << shift;
    }
    return result;
}

// A disc filling `bounds`, its edge smoothed by counting 4 x 4 samples per pixel.
void FillDisc(PixelView target, const Rect& bounds, std::uint32_t colour) {
    const int diameter = std::min(bounds.Width(), bounds.Height());
    // For a diameter of 32 the radius is 128 eighths, and 128 squared is 16 * 32 * 32 = 16384.
    const int radius_sq = 16 * diameter * diameter; // (diameter / 2) squared, in eighths of a pixel
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // The number of samples inside the disc, 0 to 16, becomes the share of its colour: 16
            // gives the full colour, 0 leaves the pixel untouched.
            int covered = 0;
            for (int sample = 0; sample < 16; ++sample) {
                // Sample centres at 1/8, 3/8, 5/8, 7/8 of the pixel, from the disc's centre.
                const int dx = x * 8 + (sample % 4) * 2 + 1 - diameter * 4;
                const int dy = y * 8 + (sample / 4) * 2 + 1 - diameter * 4;
                covered += dx * dx + dy * dy <= radius_sq;
            }
            const int px = bounds.left + x, py = bounds.top + y;
            // Pixels are written directly here, not through FillRect, so the target's edges have
            // to be checked for each one.
            if (covered == 0 || px < 0 || py < 0 || px >= target.width || py >= target.height)
                continue;
            std::uint8_t* pixel = target.Row(py) + px * 3;
            StoreColour(pixel, Blend(LoadColour(pixel), colour, covered, 16));
        }
    }
}

struct IconLook {
    std::uint32_t disc;
    std::uint32_t mark;
    const char* sign; // Latin-1
};

// None shares the look of Information, but Paint does not draw an icon for it.
IconLook LookOf(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Error:
        return {0xC42B1C, 0xFFFFFF, "\xD7"};
    case MessageBoxIcon::Warning:
        return {0xF2B01E, 0x000000, "!"};
    case MessageBoxIcon::Question:
        return {0x1F6FC5, 0xFFFFFF, "?"};
    case MessageBoxIcon::Information:
    case MessageBoxIcon::None:
        break;
    }
    return {0x1F6FC5, 0xFFFFFF, "i"};
}

} // namespace

void MessageBoxPainter::Paint(PixelView target, const MessageBoxLayout& layout,
                              int pressed_button) const {
    FillRect(target, {0, 0, target.width, target.height}, TEXT_AREA_COLOUR);
    if (!layout.CaptionBand().IsEmpty()) {
        FillRect(target, layout.CaptionBand(), CAPTION_BAND_COLOUR);
        const MessageBoxLine& caption = layout.Caption();
        m_caption_font.DrawText(target, caption.origin.x, caption.origin.y, caption.text,
                                CAPTION_TEXT_COLOUR, CAPTION_BAND_COLOUR);
    }
    if (layout.Icon() != MessageBoxIcon::None)
        PaintIcon(target, layout.IconBounds(), layout.Icon());
    for (const MessageBoxLine& line : layout.Lines())
        m_text_font.DrawText(target, line.origin.x, line.origin.y, line.text, TEXT_COLOUR,
                             TEXT_AREA_COLOUR);
    const Rect& band = layout.ButtonBand();
    FillRect(target, band, BUTTON_BAND_COLOUR);
    FillRect(target, {band.left, band.top, band.right, band.top + 1}, BAND_LINE_COLOUR);
    const auto& buttons = layout.Buttons();
    // A pressed_button of -1 matches no index; the default frame goes to the first button.
    for (std::size_t index = 0; index < buttons.size(); ++index)
        PaintButton(target, buttons[index], index == 0, static_cast<int>(index) == pressed_button);
}

void MessageBoxPainter::PaintIcon(PixelView target, const Rect& bounds, MessageBoxIcon icon) const {
    const IconLook look = LookOf(icon);
    FillDisc(target, bounds, look.disc);
    DrawCentred(target, m_mark_font, bounds, look.sign, look.mark, look.disc);
}

void MessageBoxPainter::PaintButton(PixelView target, const MessageBoxButton& button,
                                    bool is_default, bool pressed) const {
    const std::uint32_t face = pressed ? PRESSED_FACE_COLOUR : BUTTON_FACE_COLOUR;
    FillRect(target, button.bounds, face);
    // Pressed wins over default, so a held default button shows the thin pressed frame instead of
    // its double one.
    if (pressed)
        FrameRect(target, button.bounds, PRESSED_BORDER_COLOUR);
    else if (is_default) {
        FrameRect(target, button.bounds, DEFAULT_BORDER_COLOUR);
        FrameRect(target, Shrunk(button.bounds, 1), DEFAULT_BORDER_COLOUR);
    } else
        FrameRect(target, button.bounds, BUTTON_BORDER_COLOUR);
    // A pressed label moves with the button, down and to the right.
    const Rect label_area = pressed ? Rect{button.bounds.left + 1, button.bounds.top + 1,
                                           button.bounds.right + 1, button.bounds.bottom + 1}
                                    : button.bounds;
    DrawCentred(target, m_text_font, label_area, button.label, TEXT_COLOUR, face);
}

// Centres the text on the rectangle by its capitals, not by its cell, which
// would sit it too high: the baseline goes half a capital's height below the middle.
void MessageBoxPainter::DrawCentred(PixelView target, const Font& font, const Rect& bounds,
                                    std::string_view latin1, std::uint32_t text_colour,
                                    std::uint32_t background_colour) const {
    const Size size = font.MeasureText(latin1);
    // Multiplied before dividing, since 72 / 100 is 0 in integers; a character height of 16 gives
    // 11.
    const int capital_height = font.CharacterHeight() * 72 / 100;
    const int x = bounds.left + (bounds.Width() - size.width) / 2;
    // DrawText takes the top of the cell, so the ascent is subtracted from the baseline. For a 26
    // pixel button at top 100, a capital height of 11 and an ascent of 13, the baseline is 100 +
    // 13 + 5 = 118 and y is 105.
    const int y = bounds.top + bounds.Height() / 2 + capital_height / 2 - font.Ascent();
    font.DrawText(target, x, y, latin1, text_colour, background_colour);
}

} // namespace orvela
