/*
 * Shows groups of options with one choice in each and reports the choices when confirmed. Enter
 * fetches the groups, Build turns them into lines whose options carry action numbers, and OnAction
 * decodes such a number, changes the choice and rebuilds the lines. Changes stay in this screen's
 * copy of the groups until CONFIRM hands them over; CANCEL passes none on.
 */
#include "games/shell/ChoiceScreen.h"

namespace orvela {

namespace {

constexpr int TITLE_Y = 8;
constexpr int FIRST_Y = 44;
constexpr int HEADING_STEP = 20;
constexpr int OPTION_STEP = 17;
constexpr int GROUP_GAP = 8;
constexpr int OPTION_X = 56;
constexpr int BUTTON_Y = 304;

} // namespace

ChoiceScreen::ChoiceScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                           std::string title, std::function<std::vector<Group>()> groups,
                           std::function<void(const std::vector<int>&)> confirmed,
                           std::function<void()> cancelled)
    : ItemScreen(canvas, look, random), m_title(std::move(title)), m_source(std::move(groups)),
      m_confirmed(std::move(confirmed)), m_cancelled(std::move(cancelled)) {}

void ChoiceScreen::Enter() {
    // Fetched at each entry, which discards choices left unconfirmed, and before the base class
    // enters, so that the groups are in place by then.
    m_groups = m_source();
    ItemScreen::Enter();
}

void ChoiceScreen::Build(std::vector<ScreenItem>& items) {
    items.push_back(
        Text(ItemFont::TITLE, m_title, GameCanvas::SIZE / 2, TITLE_Y, TextAlign::CENTRE));
    // With two options in the first group, its heading is at 44, the options at 64 and 81, and the
    // next heading at 106.
    int y = FIRST_Y;
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        items.push_back(Text(ItemFont::TEXT, m_groups[group].heading, GameCanvas::SIZE / 2, y,
                             TextAlign::CENTRE));
        y += HEADING_STEP;
        const std::vector<std::string>& options = m_groups[group].options;
        for (std::size_t option = 0; option < options.size(); ++option) {
            const bool chosen = static_cast<int>(option) == m_groups[group].chosen;
            const char box = chosen ? Look().ticked_box : Look().empty_box;
            // Option 3 of group 2 carries action 203. More than 100 options in a group would run
            // into the next group's numbers, and an eleventh group would start at 1000, which is
            // CONFIRM.
            items.push_back(Text(ItemFont::TEXT, std::string(1, box) + " " + options[option],
                                 OPTION_X, y, TextAlign::LEFT,
                                 static_cast<int>(group * OPTIONS_PER_GROUP + option)));
            y += OPTION_STEP;
        }
        y += GROUP_GAP;
    }
    items.push_back(Button(Look().confirm_label, 96, BUTTON_Y, CONFIRM, true));
    items.push_back(Button(Look().cancel_label, GameCanvas::SIZE - 96, BUTTON_Y, CANCEL, true));
}

void ChoiceScreen::OnAction(int action) {
    if (action == CONFIRM) {
        std::vector<int> chosen;
        for (const Group& group : m_groups)
            chosen.push_back(group.chosen);
        m_confirmed(chosen);
        return;
    }
    if (action == CANCEL) {
        m_cancelled();
        return;
    }
    const std::size_t group = static_cast<std::size_t>(action / OPTIONS_PER_GROUP);
    if (group < m_groups.size()) {
        m_groups[group].chosen = action % OPTIONS_PER_GROUP;
        Rebuild();
    }
}

} // namespace orvela
