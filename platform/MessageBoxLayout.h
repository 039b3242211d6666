#pragma once
// Where the parts of a message box go, in window pixels: the caption band (only
// when the box draws its caption itself), the icon mark, the text wrapped into
// lines and the buttons; and which answer a key, a click or a close gives. Knows
// text only through a measure, so it draws nothing and needs no font or window.

#include "platform/Geometry.h"
#include "platform/Platform.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvela {

// How wide a Latin-1 text is (its advance sum in pixels), and the height of a line.
struct TextMeasure {
    std::function<int(std::string_view)> width;
    int line_height = 0;
};

struct MessageBoxLine {
    std::string text; // Latin-1
    Point origin;     // top-left of the line's cell
};

struct MessageBoxButton {
    MessageBoxResult answer = MessageBoxResult::Ok;
    std::string label;
    Rect bounds;
};

class MessageBoxLayout {
public:
    // The whole box is at most this wide; longer text wraps.
    static constexpr int MAXIMUM_WIDTH = 480;
    static constexpr int MINIMUM_WIDTH = 220;
    static constexpr int MARGIN = 16;
    static constexpr int ICON_SIZE = 32;
    static constexpr int ICON_GAP = 12;
    static constexpr int MINIMUM_BUTTON_WIDTH = 80;
    static constexpr int MINIMUM_BUTTON_HEIGHT = 26;
    static constexpr int BUTTON_GAP = 8;
    // Space around the buttons inside the band at the bottom of the box.
    static constexpr int BUTTON_BAND_PADDING = 12;
    // Kept free around the box on the screen (a window manager's frame goes there).
    static constexpr int SCREEN_MARGIN = 40;

    // Lays out a box for a screen of `screen` pixels. `text` wraps at spaces (and
    // inside words longer than a line) to fit the box's maximum width; its line
    // breaks are kept; lines that do not fit on the screen are left out. The
    // caption band is laid out only when `draw_caption` is set, with the
    // caption measured by `caption_measure`.
    static MessageBoxLayout Make(std::string_view text, std::string_view caption,
                                 MessageBoxButtons buttons, MessageBoxIcon icon,
                                 const TextMeasure& text_measure,
                                 const TextMeasure& caption_measure, bool draw_caption,
                                 Size screen);

    // Breaks Latin-1 text into lines no wider than `maximum_width`: at its own
    // line breaks, at spaces, and inside a word only when the word alone is wider.
    static std::vector<std::string> Wrap(std::string_view text, int maximum_width,
                                         const std::function<int(std::string_view)>& width);

    // The answer of Return and of the default button: Ok, or Yes.
    static MessageBoxResult DefaultAnswer(MessageBoxButtons buttons);
    // The answer of Escape, of closing the box, and of a box that could not be
    // shown: Ok for a box with only Ok, else Cancel or No.
    static MessageBoxResult CancelAnswer(MessageBoxButtons buttons);
    // The answer a key (virtual-key code) gives; none for keys the box ignores.
    static std::optional<MessageBoxResult> AnswerForKey(MessageBoxButtons buttons, int key_code);

    // A window of `size` centred on the screen, kept on it where it fits.
    static Rect CentredOn(Size screen, Size size);

    Size WindowSize() const { return m_size; }
    // The band across the top that carries the caption; empty when not drawn.
    const Rect& CaptionBand() const { return m_caption_band; }
    const MessageBoxLine& Caption() const { return m_caption; }
    // Where the icon mark goes; empty for MessageBoxIcon::None.
    const Rect& IconBounds() const { return m_icon_bounds; }
    MessageBoxIcon Icon() const { return m_icon; }
    const std::vector<MessageBoxLine>& Lines() const { return m_lines; }
    // The band along the bottom that holds the buttons.
    const Rect& ButtonBand() const { return m_button_band; }
    // The buttons from left to right; the first is the default one.
    const std::vector<MessageBoxButton>& Buttons() const { return m_buttons; }
    // Index of the button under the window point, or -1.
    int ButtonAt(Point point) const;

private:
    struct ButtonRow {
        std::vector<std::pair<MessageBoxResult, std::string>> choices;
        int button_width = 0;
        int button_height = 0;
        int width = 0;       // of the whole row
        int band_height = 0; // of the band around it
    };
    static ButtonRow MeasureButtons(MessageBoxButtons buttons, const TextMeasure& measure);
    void PlaceButtons(const ButtonRow& row);

    Size m_size;
    Rect m_caption_band;
    MessageBoxLine m_caption;
    Rect m_icon_bounds;
    MessageBoxIcon m_icon = MessageBoxIcon::None;
    std::vector<MessageBoxLine> m_lines;
    Rect m_button_band;
    std::vector<MessageBoxButton> m_buttons;
};

} // namespace orvela
