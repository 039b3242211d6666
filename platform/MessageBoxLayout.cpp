/*
 * Computes where each part of a message box goes from measured text widths, and maps buttons and
 * keys to answers. Make drives the layout: it wraps the text, measures the buttons, drops lines
 * the screen has no room for, settles the width, then stacks caption band, content and button band
 * from top to bottom. PlaceButtons comes near the end because it centres the row in the finished
 * band. The entry order of ButtonsOf carries through to the stored buttons and to the index that
 * ButtonAt returns.
 */
#include "platform/MessageBoxLayout.h"

#include "platform/Events.h"

#include <algorithm>

namespace orvela {

namespace {

// Space left and right of the caption inside its band, and above and below it.
constexpr int CAPTION_PADDING = 10;
// Added once for above and below together, so 6 pixels fall on each side; CAPTION_PADDING, by
// contrast, is added twice.
constexpr int CAPTION_BAND_EXTRA = 12;
// Space beside the label inside a button, and above and below it.
constexpr int BUTTON_LABEL_PADDING = 24;
constexpr int BUTTON_LABEL_EXTRA = 10;

// Listed as shown on screen, left to right; the first entry must match DefaultAnswer. The list has
// at least one entry, which MeasureButtons relies on when it counts the gaps.
std::vector<std::pair<MessageBoxResult, std::string>> ButtonsOf(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::OkCancel:
        return {{MessageBoxResult::Ok, "OK"}, {MessageBoxResult::Cancel, "Cancel"}};
    case MessageBoxButtons::YesNo:
        return {{MessageBoxResult::Yes, "Yes"}, {MessageBoxResult::No, "No"}};
    case MessageBoxButtons::Ok:
        break;
    }
    return {{MessageBoxResult::Ok, "OK"}};
}

std::string WithoutTrailingSpaces(std::string line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// The longest start of `word` (at least one character) no wider than `maximum_width`.
std::size_t FittingPrefix(std::string_view word, int maximum_width,
                          const std::function<int(std::string_view)>& width) {
    // One character is taken even when it is too wide, so the loop that cuts a long word advances
    // on each pass.
    std::size_t length = 1;
    while (length < word.size() && width(word.substr(0, length + 1)) <= maximum_width)
        ++length;
    return length;
}

// Fills lines greedily: a word joins the current line if the result still fits, otherwise it
// starts a new one. At least one line is appended, so an empty paragraph survives as a blank line.
void WrapParagraph(std::string_view paragraph, int maximum_width,
                   const std::function<int(std::string_view)>& width,
                   std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
        const std::size_t space = paragraph.find(' ', at);
        std::string_view word =
            paragraph.substr(at, space == std::string_view::npos ? space : space - at);
        at = space == std::string_view::npos ? paragraph.size() + 1 : space + 1;
        // Spaces that would open a line are dropped; spaces inside one are kept.
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (width(candidate) <= maximum_width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty())
            lines.push_back(WithoutTrailingSpaces(std::move(line)));
        // With 10 characters to a line, a word of 25 yields two full lines, and the last 5
        // characters stay in `line` so the next word can follow them. A single character is kept
        // even if too wide.
        while (word.size() > 1 && width(word) > maximum_width) {
            const std::size_t length = FittingPrefix(word, maximum_width, width);
            lines.emplace_back(word.substr(0, length));
            word.remove_prefix(length);
        }
        line = std::string(word);
    }
    lines.push_back(WithoutTrailingSpaces(std::move(line)));
}

} // namespace

std::vector<std::string> MessageBoxLayout::Wrap(std::string_view text, int maximum_width,
                                                const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // In a CR LF line ending the LF has already split the text, so the CR is taken off here
        // before it can be measured.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        WrapParagraph(paragraph, maximum_width, width, lines);
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

// Each button wide enough for its label, all as wide as the widest.
MessageBoxLayout::ButtonRow MessageBoxLayout::MeasureButtons(MessageBoxButtons buttons,
                                                             const TextMeasure& measure) {
    ButtonRow row;
    row.choices = ButtonsOf(buttons);
    row.button_height = std::max(MINIMUM_BUTTON_HEIGHT, measure.line_height + BUTTON_LABEL_EXTRA);
    row.button_width = MINIMUM_BUTTON_WIDTH;
    for (const auto& [answer, label] : row.choices)
        row.button_width = std::max(row.button_width, measure.width(label) + BUTTON_LABEL_PADDING);
    const int count = static_cast<int>(row.choices.size());
    row.width = count * row.button_width + (count - 1) * BUTTON_GAP;
    row.band_height = row.button_height + 2 * BUTTON_BAND_PADDING;
    return row;
}

MessageBoxLayout MessageBoxLayout::Make(std::string_view text, std::string_view caption,
                                        MessageBoxButtons buttons, MessageBoxIcon icon,
                                        const TextMeasure& text_measure,
                                        const TextMeasure& caption_measure, bool draw_caption,
                                        Size screen) {
    MessageBoxLayout layout;
    layout.m_icon = icon;
    // At least 1, since the line count below divides by it.
    const int line_height = std::max(1, text_measure.line_height);
    // An 800 pixel screen gives min(480, 720) = 480 and a 400 pixel one 320; at 250 the 170 left
    // over is raised to MINIMUM_WIDTH.
    const int widest =
        std::max(MINIMUM_WIDTH, std::min(MAXIMUM_WIDTH, screen.width - 2 * SCREEN_MARGIN));
    const int text_left = MARGIN + (icon == MessageBoxIcon::None ? 0 : ICON_SIZE + ICON_GAP);
    std::vector<std::string> lines =
        Wrap(text, std::max(1, widest - text_left - MARGIN), text_measure.width);
    const ButtonRow row = MeasureButtons(buttons, text_measure);

    // Lines that would push the box off the screen are left out.
    const int caption_height =
        draw_caption ? std::max(1, caption_measure.line_height) + CAPTION_BAND_EXTRA : 0;
    const int room =
        screen.height - 2 * SCREEN_MARGIN - caption_height - 2 * MARGIN - row.band_height;
    // With a screen 600 high, no caption, a 50 pixel button band and 16 pixel lines, room is 600 -
    // 80 - 32 - 50 = 438, or 27 lines. The clamp to 1 comes before the cast because a negative
    // count would become a huge unsigned one. Wrap returns at least one line, so the resize only
    // shortens.
    lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(1, room / line_height))));

    int text_width = 0;
    for (const std::string& line : lines)
        text_width = std::max(text_width, text_measure.width(line));
    const int text_height = static_cast<int>(lines.size()) * line_height;
    const int content_height = std::max(text_height, icon == MessageBoxIcon::None ? 0 : ICON_SIZE);
    // The box shrinks to its contents: text 100 wide without an icon needs 132, two 80 pixel
    // buttons need 192, so MINIMUM_WIDTH decides.
    int width = std::max(
        {MINIMUM_WIDTH, text_left + text_width + MARGIN, row.width + 2 * BUTTON_BAND_PADDING});
    if (draw_caption) { // a long caption is cut at the box's widest
        width =
            std::max(width, std::min(widest, caption_measure.width(caption) + 2 * CAPTION_PADDING));
        layout.m_caption_band = {0, 0, width, caption_height};
        layout.m_caption = {std::string(caption),
                            {CAPTION_PADDING, (caption_height - caption_measure.line_height) / 2}};
    }

    const int content_top = caption_height + MARGIN;
    if (icon != MessageBoxIcon::None)
        layout.m_icon_bounds = Rect::FromSize(MARGIN, content_top, ICON_SIZE, ICON_SIZE);
    // Text shorter than the icon is centred beside it: one 16 pixel line next to the 32 pixel icon
    // starts 8 lower. Taller text starts level with the icon's top.
    const int text_top = content_top + (content_height - text_height) / 2;
    for (std::size_t index = 0; index < lines.size(); ++index)
        layout.m_lines.push_back({std::move(lines[index]),
                                  {text_left, text_top + static_cast<int>(index) * line_height}});
    // Must be set before PlaceButtons, which reads it; its bottom edge then becomes the window
    // height.
    layout.m_button_band =
        Rect::FromSize(0, content_top + content_height + MARGIN, width, row.band_height);
    layout.PlaceButtons(row);
    layout.m_size = {width, layout.m_button_band.bottom};
    return layout;
}

// The buttons in a row in the middle of their band.
void MessageBoxLayout::PlaceButtons(const ButtonRow& row) {
    int left = m_button_band.left + (m_button_band.Width() - row.width) / 2;
    for (const auto& [answer, label] : row.choices) {
        m_buttons.push_back({answer, label,
                             Rect::FromSize(left, m_button_band.top + BUTTON_BAND_PADDING,
                                            row.button_width, row.button_height)});
        left += row.button_width + BUTTON_GAP;
    }
}

MessageBoxResult MessageBoxLayout::DefaultAnswer(MessageBoxButtons buttons) {
    return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
}

MessageBoxResult MessageBoxLayout::CancelAnswer(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::OkCancel:
        return MessageBoxResult::Cancel;
    case MessageBoxButtons::YesNo:
        return MessageBoxResult::No;
    case MessageBoxButtons::Ok:
        break;
    }
    return MessageBoxResult::Ok;
}

std::optional<MessageBoxResult> MessageBoxLayout::AnswerForKey(MessageBoxButtons buttons,
                                                               int key_code) {
    if (key_code == KeyCode::ENTER)
        return DefaultAnswer(buttons);
    if (key_code == KeyCode::ESCAPE)
        return CancelAnswer(buttons);
    return std::nullopt;
}

Rect MessageBoxLayout::CentredOn(Size screen, Size size) {
    // A window larger than the screen gets 0 instead of a negative offset, so its top-left corner
    // stays on screen and the excess runs off the right and bottom.
    const int left = std::max(0, (screen.width - size.width) / 2);
    const int top = std::max(0, (screen.height - size.height) / 2);
    return Rect::FromSize(left, top, size.width, size.height);
}

// The index matches Buttons() and the pressed_button argument of MessageBoxPainter::Paint; a point
// in the gap between buttons gives -1.
int MessageBoxLayout::ButtonAt(Point point) const {
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        if (m_buttons[index].bounds.Contains(point.x, point.y))
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace orvela
