#pragma once
// Pages of help text under the title "HELP". The source is a list of lines or
// paragraphs, each optionally led by markers: "&" for the heading font, then
// "#" for a left-aligned line, "-" for a line centred on the screen; any other
// line is justified between the margins. A line of only "!" ends the text.
// Paragraphs are broken to fit the width, their last line left-aligned.

#include "games/shell/ItemScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace orvela {

class HelpScreen : public ItemScreen {
public:
    struct Layout {
        int title_y = 8;
        int first_y = 42;
        int line_step = 15;
        int heading_step = 22;
        int lines_per_page = 16;
        int bottom = 290; // no line reaches below this
        int margin = 16;
        bool break_paragraphs = true; // false: the lines are ready broken
        // The buttons' labels, in the button font.
        std::string previous_label = "PREV";
        std::string done_label = "OK";
        std::string next_label = "NEXT";
    };
    struct LaidLine {
        std::string text;
        ItemFont font = ItemFont::TEXT;
        TextAlign align = TextAlign::JUSTIFIED;
    };

    HelpScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random, Layout layout,
               std::vector<std::string> source, std::function<void()> done);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    int Page() const { return m_page; }
    const std::vector<LaidLine>& PageLines(int page) const { return m_pages.at(page); }

protected:
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int action) override;
    void Enter() override;

private:
    enum Action { PREVIOUS, NEXT, DONE };
    void LayOut(const std::vector<std::string>& source);

    Layout m_layout;
    std::function<void()> m_done;
    std::vector<std::vector<LaidLine>> m_pages;
    int m_page = 0;
};

} // namespace orvela
