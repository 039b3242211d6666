#pragma once
// The main window's large result display: a number text as a right-aligned row
// of glyph pictures from the skin's digits picture (one frame per character),
// or a short message in the "MainWindow/ErrorColors" font in their place. The
// glyph and message pictures live on the owner's sprite stage; the indicator
// only places them.

#include "skin/FontSpec.h"

#include <array>
#include <string>
#include <string_view>

namespace orvela {

class ClpImage;
class SpriteStage;

class IndicatorDisplay {
public:
    static constexpr int SLOT_COUNT = 25;
    static constexpr double GLYPH_DEPTH = -1000;

    // Reads the message font and position, builds the glyph slots from the digits
    // picture (which stays the caller's) and clears the display.
    void Create(SpriteStage& owner, const ClpImage& digits, int left, int top, int right,
                int bottom, int right_offset);
    void SetNumber(std::string_view text, bool remove_message);
    void SetMessage(std::string_view text);
    void Clear();
    void SetRectangle(int left, int top, int right, int bottom);
    void SetDigitsPicture(const ClpImage& digits);
    // The message while one is shown, otherwise the number text as shown ("0"
    // for an empty one).
    std::string CopyText() const;
    int GlyphWidth() const;
    // How many glyphs fit between the left edge and the right offset.
    int Capacity() const;
    bool HasMessage() const { return m_message != nullptr; }

    // The frame of the digits picture for a character.
    static int GlyphFrame(char character);
    const ClpImage* Slot(int index) const { return m_slots[index]; }
    const ClpImage* MessagePicture() const { return m_message; }

private:
    void Render();
    void RemoveMessage();

    SpriteStage* m_owner = nullptr;
    std::array<ClpImage*, SLOT_COUNT> m_slots{};
    ClpImage* m_message = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_right_offset = 0;
    std::string m_number;
    std::string m_message_text;
    FontSpec m_message_font;
    int m_message_x = 0;
    int m_message_y = 0;
    int m_message_z = 0;
};

} // namespace orvela
