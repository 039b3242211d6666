/*
 * Keeps a number text and an optional message and shows one of them through sprites that the stage
 * owns; the pointers here only refer to them. Number and geometry changes end in Render, which
 * moves a fixed set of slots into place. While m_message is set Render does nothing, so a number
 * set meanwhile waits until the message is removed and the display rendered again. Create has to
 * run before anything can show, since it supplies the stage and the slots.
 */
#include "calculator/IndicatorDisplay.h"

#include "skin/ClpImage.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "storage/SkinConfig.h"

#include <algorithm>
#include <memory>

namespace orvela {

namespace {

constexpr double HIDDEN = -1000;

} // namespace

// The frames of the digits picture must lie in this order: 0 to 9 the decimal digits, 10 to 15 the
// hexadecimal ones in either case ('b' gives 1 + 10 = 11), then the signs. A character not listed
// gets frame 0, the same as '0'.
int IndicatorDisplay::GlyphFrame(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    switch (character) {
    case '.':
        return 16;
    case '-':
        return 17;
    case '+':
        return 18;
    case '^':
        return 19;
    case '#':
        return 20;
    case ':':
        return 21;
    case '\'':
        return 22;
    default:
        return 0;
    }
}

void IndicatorDisplay::Create(SpriteStage& owner, const ClpImage& digits, int left, int top,
                              int right, int bottom, int right_offset) {
    m_owner = &owner;
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_right_offset = right_offset;
    SkinFont("MainWindow/ErrorColors", m_message_font);
    m_message_x = SkinInt("MainWindow/ErrorPos", "x", 0);
    m_message_y = SkinInt("MainWindow/ErrorPos", "y", 0);
    m_message_z = SkinInt("MainWindow/ErrorPos", "z", 0);
    // Needs the stage and the rectangle set above, as it adds sprites and renders.
    SetDigitsPicture(digits);
    Clear();
}

// Every slot is made anew from the digits picture where the old one stood, so
// a picture with wider glyphs takes effect at the next rendering.
void IndicatorDisplay::SetDigitsPicture(const ClpImage& digits) {
    for (ClpImage*& slot : m_slots) {
        double x = -100;
        double y = -100;
        double z = -100;
        if (slot != nullptr) {
            x = slot->X();
            y = slot->Y();
            z = slot->Z();
            // Taken off the stage before the pointer is replaced; afterwards nothing here could
            // reach the old sprite.
            m_owner->RemoveSprite(slot, true);
        }
        auto fresh = std::make_unique<ClpImage>();
        fresh->CopyFrom(digits);
        // Hidden until Render places it; while a message is shown Render returns early and the new
        // slots stay hidden.
        fresh->SetVisible(false);
        fresh->SetStopped(true);
        fresh->SetPosition(x, y, z);
        slot = m_owner->AddSprite(std::move(fresh));
    }
    m_owner->SortByDepth();
    Render();
}

void IndicatorDisplay::SetNumber(std::string_view text, bool remove_message) {
    if (m_message != nullptr && remove_message) {
        RemoveMessage();
    }
    m_number.assign(text);
    Render();
}

void IndicatorDisplay::SetMessage(std::string_view text) {
    m_message_text.assign(text);
    RemoveMessage();
    if (m_owner == nullptr) {
        return;
    }
    SetDrawingFont(m_message_font);
    Surface picture;
    picture.Create(1, 1, m_message_font.background_colour);
    Size size = picture.MeasureText(text);
    // With left 10, right 300 and offset 5 the text may take 300 - 10 - 5 - 10 = 275 pixels; a
    // longer one is cut off at the picture's edge, 5 pixels further on. A very narrow rectangle
    // makes this negative, hence the max below.
    int width = std::min(size.width, m_right - m_left - m_right_offset - 10);
    picture.Create(std::max(width, 0) + 5, size.height + 2, m_message_font.background_colour);
    picture.DrawText(text, 0, 1);
    picture.SetColorKey(m_message_font.background_colour);
    auto message = std::make_unique<ClpImage>();
    message->AddFrame(picture);
    message->SetPosition(m_message_x, m_message_y, m_message_z);
    m_message = m_owner->AddSprite(std::move(message));
    m_owner->SortByDepth();
    // Hidden, not moved: the next Render without a message makes the slots it uses visible again.
    for (ClpImage* slot : m_slots) {
        if (slot != nullptr) {
            slot->SetVisible(false);
        }
    }
}

void IndicatorDisplay::Clear() {
    m_number.clear();
    RemoveMessage();
    Render();
}

void IndicatorDisplay::SetRectangle(int left, int top, int right, int bottom) {
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    // A shown message is cut again for the new width.
    if (m_message != nullptr)
        SetMessage(std::string(m_message_text));
    else
        Render();
}

std::string IndicatorDisplay::CopyText() const {
    if (m_message != nullptr)
        return m_message_text;
    return m_number.empty() ? "0" : m_number;
}

int IndicatorDisplay::GlyphWidth() const {
    return m_slots[0] != nullptr ? m_slots[0]->Width() : 0;
}

void IndicatorDisplay::RemoveMessage() {
    if (m_message != nullptr && m_owner != nullptr) {
        m_owner->RemoveSprite(m_message, true);
    }
    m_message = nullptr;
}

// E.g. "-12" with 20-pixel glyphs and right = 300, offset 5: "2" at 275, "1"
// at 255, "-" at 235; the other 22 slots wait off screen.
void IndicatorDisplay::Render() {
    if (m_message != nullptr || m_owner == nullptr || m_slots[0] == nullptr) {
        return;
    }
    std::string_view text = m_number.empty() ? std::string_view("0") : std::string_view(m_number);
    const int shown = std::min(static_cast<int>(text.size()), SLOT_COUNT);
    const int slot_height = m_slots[0]->Height();
    // Centred, then one pixel lower: top 10, bottom 60 and height 40 give 10 / 2 + 10 + 1 = 16.
    const int y = (m_bottom - m_top - slot_height) / 2 + m_top + 1;
    int edge = m_right - m_right_offset;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        ClpImage* slot = m_slots[i];
        if (i >= shown) {
            slot->SetPosition(HIDDEN, HIDDEN, HIDDEN);
            continue;
        }
        // Slot 0 takes the last character and later slots go left, so a text of 30 characters
        // shows at most its last 25.
        int frame = GlyphFrame(text[text.size() - 1 - i]);
        // The frame is set first, because the width taken below is that of this glyph's own
        // surface.
        slot->SetFrame(frame, 0);
        const Surface* glyph = slot->ShownSurface();
        edge -= glyph != nullptr ? glyph->Width() : 0;
        // A glyph that would stick out on the left (with its unlit segments)
        // is not shown; neither is any further one.
        if (edge < m_left) {
            slot->SetPosition(HIDDEN, HIDDEN, HIDDEN);
            continue;
        }
        slot->SetPosition(edge, y, GLYPH_DEPTH);
        slot->SetVisible(true);
    }
}

// With left 10, right 300, offset 5 and glyphs of 20 pixels this gives 285 / 20 = 14. It is 0
// before the slots exist.
int IndicatorDisplay::Capacity() const {
    const int glyph_width = GlyphWidth();
    if (glyph_width <= 0)
        return 0;
    return std::max(0, (m_right - m_right_offset - m_left) / glyph_width);
}

} // namespace orvela
