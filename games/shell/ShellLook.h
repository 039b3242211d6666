#pragma once
// The pictures and fonts with which the shared screens of a game draw
// themselves, and how lively they are. Each game fills one from its bank.

#include "games/shell/SpriteFont.h"

#include <cstdint>
#include <string>

namespace orvela {

class PictureBank;

// TITLE for titles and menu items, TEXT for lines of text, BUTTON for the
// labels of small buttons (the text font unless a game gives its own),
// HEADING for headings within text (the title font unless a game gives its own).
enum class ItemFont { TITLE, TEXT, BUTTON, HEADING };

struct ShellLook {
    static constexpr int EFFECTS_OFF = 0;
    static constexpr int EFFECTS_LOW = 1;  // screens animate in and out
    static constexpr int EFFECTS_HIGH = 2; // ... with particles

    const PictureBank* bank = nullptr;
    SpriteFont title_font;
    SpriteFont text_font;
    SpriteFont button_font;      // optional
    SpriteFont heading_font;     // optional
    int background_picture = -1; // behind every shared screen; -1 fills with the colour
    std::uint16_t background_colour = 0;
    int plate_picture = -1;       // behind a menu item
    int small_plate_picture = -1; // behind a small button (PREV, NEXT, OK)
    int panel_picture = -1;       // behind pages of text and tables
    int key_picture = -1;         // a key of the name entry
    int sparkle_picture = -1;     // particles of a tap with HIGH effects
    int effects = EFFECTS_HIGH;
    // The labels of the shared buttons, in the button font.
    std::string confirm_label = "OK";
    std::string cancel_label = "CANCEL";
    std::string clear_label = "CLR";
    std::string backspace_label = "BSP";
    // The font characters drawn as an empty and a ticked check box.
    char empty_box = '&';
    char ticked_box = '%';

    const SpriteFont& Font(ItemFont font) const {
        if (font == ItemFont::TITLE)
            return title_font;
        if (font == ItemFont::BUTTON && button_font.Height() > 0)
            return button_font;
        if (font == ItemFont::HEADING)
            return heading_font.Height() > 0 ? heading_font : title_font;
        return text_font;
    }
};

} // namespace orvela
