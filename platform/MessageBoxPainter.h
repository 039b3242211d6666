#pragma once
// Draws a message box from its layout into 24-bit pixel memory: the caption
// band, the text on a white area, a round icon mark, and the buttons in a grey
// band along the bottom, the default one framed, a pressed one sunk. Uses the
// fonts it is given; owns no pixels and knows no window.

#include "platform/Font.h"
#include "platform/MessageBoxLayout.h"
#include "platform/PixelView.h"

#include <cstdint>

namespace orvela {

class MessageBoxPainter {
public:
    static constexpr std::uint32_t TEXT_AREA_COLOUR = 0xFFFFFF;
    static constexpr std::uint32_t BUTTON_BAND_COLOUR = 0xF0F0F0;
    static constexpr std::uint32_t CAPTION_BAND_COLOUR = 0x2B4C7E;
    static constexpr std::uint32_t BUTTON_FACE_COLOUR = 0xE1E1E1;
    static constexpr std::uint32_t PRESSED_FACE_COLOUR = 0xCCE4F7;
    static constexpr std::uint32_t BUTTON_BORDER_COLOUR = 0xADADAD;
    static constexpr std::uint32_t DEFAULT_BORDER_COLOUR = 0x0078D7;

    // `text_font` for the text and the buttons, `caption_font` for the caption
    // band, `mark_font` for the sign inside the icon; all must outlive the painter.
    MessageBoxPainter(const Font& text_font, const Font& caption_font, const Font& mark_font)
        : m_text_font(text_font), m_caption_font(caption_font), m_mark_font(mark_font) {}

    // Paints the whole box; `pressed_button` (an index of the layout's buttons,
    // or -1) is drawn pressed. The target should be the layout's window size.
    void Paint(PixelView target, const MessageBoxLayout& layout, int pressed_button) const;

private:
    void PaintIcon(PixelView target, const Rect& bounds, MessageBoxIcon icon) const;
    void PaintButton(PixelView target, const MessageBoxButton& button, bool is_default,
                     bool pressed) const;
    void DrawCentred(PixelView target, const Font& font, const Rect& bounds,
                     std::string_view latin1, std::uint32_t text_colour,
                     std::uint32_t background_colour) const;

    const Font& m_text_font;
    const Font& m_caption_font;
    const Font& m_mark_font;
};

} // namespace orvela
