/*
 * Turns marked-up help text into pages once, in the constructor, and then shows one page at a time
 * as screen items. Laying out takes two passes: source entries become finished lines with a font
 * and an alignment, then the lines are dealt out to pages by count and height. The base class
 * calls Build for the items of the current page, and a tapped button comes back through OnAction,
 * which moves the page number and rebuilds. There is at least one page, so Build can index the
 * list without checking it.
 */
#include "games/shell/HelpScreen.h"

namespace orvela {

HelpScreen::HelpScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random, Layout layout,
                       std::vector<std::string> source, std::function<void()> done)
    : ItemScreen(canvas, look, random), m_layout(layout), m_done(std::move(done)) {
    LayOut(source);
}

void HelpScreen::LayOut(const std::vector<std::string>& source) {
    std::vector<LaidLine> lines;
    const int width = GameCanvas::SIZE - 2 * m_layout.margin;
    for (const std::string& entry : source) {
        if (entry == "!")
            break;
        std::string_view text = entry;
        LaidLine shape;
        // The heading marker is read first: "&-RULES" is a centred heading, while "-&RULES" is
        // centred text that still shows its "&".
        if (text.starts_with('&')) {
            shape.font = ItemFont::HEADING;
            text.remove_prefix(1);
        }
        if (text.starts_with('#')) {
            shape.align = TextAlign::LEFT;
            text.remove_prefix(1);
        } else if (text.starts_with('-')) {
            shape.align = TextAlign::CENTRE;
            text.remove_prefix(1);
        }
        if (!m_layout.break_paragraphs || shape.align != TextAlign::JUSTIFIED) {
            lines.push_back({std::string(text), shape.font, shape.align});
            continue;
        }
        std::vector<std::string> broken = Look().Font(shape.font).BreakLines(text, width);
        // When breaking yields no line, an empty one stands in, so the paragraph still takes up
        // its height.
        if (broken.empty())
            broken.emplace_back();
        for (std::size_t index = 0; index < broken.size(); ++index)
            lines.push_back({broken[index], shape.font,
                             index + 1 == broken.size() ? TextAlign::LEFT : TextAlign::JUSTIFIED});
    }
    // Pages end after lines_per_page lines or where the next line would run
    // past the bottom.
    std::vector<LaidLine> page;
    int y = m_layout.first_y;
    for (LaidLine& line : lines) {
        const int step = line.font == ItemFont::TEXT ? m_layout.line_step : m_layout.heading_step;
        const int height = Look().Font(line.font).Height();
        // A page takes its first line whatever its height, so no empty page is cut here. With the
        // default layout the sixteenth text line starts at 42 + 15 * 15 = 267.
        if (!page.empty() && (static_cast<int>(page.size()) >= m_layout.lines_per_page ||
                              y + height > m_layout.bottom)) {
            m_pages.push_back(std::move(page));
            page.clear();
            y = m_layout.first_y;
        }
        page.push_back(std::move(line));
        y += step;
    }
    if (!page.empty() || m_pages.empty())
        m_pages.push_back(std::move(page));
}

void HelpScreen::Enter() {
    // Set before the base class enters, because that call builds the items of the current page.
    m_page = 0;
    ItemScreen::Enter();
}

void HelpScreen::Build(std::vector<ScreenItem>& items) {
    items.push_back(
        Text(ItemFont::TITLE, "HELP", GameCanvas::SIZE / 2, m_layout.title_y, TextAlign::CENTRE));
    int y = m_layout.first_y;
    for (const LaidLine& line : m_pages[static_cast<std::size_t>(m_page)]) {
        const int x = line.align == TextAlign::CENTRE ? GameCanvas::SIZE / 2 : m_layout.margin;
        items.push_back(Text(line.font, line.text, x, y, line.align));
        // The steps must match those of LayOut, or lines would run past the bottom it measured
        // against.
        y += line.font == ItemFont::TEXT ? m_layout.line_step : m_layout.heading_step;
    }
    constexpr int BUTTON_Y = 306;
    if (m_page > 0)
        items.push_back(Button(m_layout.previous_label, 52, BUTTON_Y, PREVIOUS, true));
    items.push_back(Button(m_layout.done_label, GameCanvas::SIZE / 2, BUTTON_Y, DONE, true));
    if (m_page + 1 < PageCount())
        items.push_back(Button(m_layout.next_label, GameCanvas::SIZE - 52, BUTTON_Y, NEXT, true));
}

void HelpScreen::OnAction(int action) {
    switch (action) {
    case PREVIOUS:
        if (m_page > 0) {
            --m_page;
            Rebuild();
        }
        break;
    case NEXT:
        if (m_page + 1 < PageCount()) {
            ++m_page;
            Rebuild();
        }
        break;
    default:
        m_done();
        break;
    }
}

} // namespace orvela
