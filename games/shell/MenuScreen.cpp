/*
 * Lays out a title and a column of buttons, asking for the entries at each build so that the list
 * can change between visits.
 */
#include "games/shell/MenuScreen.h"

namespace orvela {

MenuScreen::MenuScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random, Layout layout,
                       std::function<std::vector<Entry>()> entries, std::function<void(int)> chosen)
    : ItemScreen(canvas, look, random), m_layout(std::move(layout)), m_entries(std::move(entries)),
      m_chosen(std::move(chosen)) {}

void MenuScreen::Build(std::vector<ScreenItem>& items) {
    if (!m_layout.title.empty())
        items.push_back(Text(ItemFont::TITLE, m_layout.title, GameCanvas::SIZE / 2,
                             m_layout.title_y, TextAlign::CENTRE));
    const std::vector<Entry> entries = m_entries();
    const int count = static_cast<int>(entries.size());
    // Centres the column on centre_y. With the default layout, three entries start at 176 - 2 * 36
    // / 2 = 140 and sit at 140, 176 and 212.
    int centre = m_layout.centre_y - (count - 1) * m_layout.spacing / 2;
    for (const Entry& entry : entries) {
        items.push_back(Button(entry.text, GameCanvas::SIZE / 2, centre, entry.action));
        centre += m_layout.spacing;
    }
}

} // namespace orvela
