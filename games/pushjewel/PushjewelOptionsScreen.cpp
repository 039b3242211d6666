/*
 * Shows the options as a list of items and turns the action of a tapped item into a changed
 * choice. Level and AUTOSAVE are edited in members and reach the preferences only through CONFIRM,
 * while a gem's look is changed in the preferences themselves and put back by Cancel from the copy
 * made in Enter. Every change ends in Rebuild; CONFIRM and CANCEL hand over to their callback
 * instead.
 */
#include "games/pushjewel/PushjewelOptionsScreen.h"

#include "games/pushjewel/PushjewelArt.h"

namespace orvela {

namespace {

constexpr int TITLE_Y = 8;
constexpr int LEVEL_HEADING_Y = 46;
constexpr int FIRST_LEVEL_Y = 68;
constexpr int OPTION_STEP = 18;
constexpr int AUTOSAVE_Y = 118;
constexpr int SKINS_HEADING_Y = 156;
constexpr int GEMS_Y = 180;
constexpr int GEM_STEP = 38;
constexpr int OPTION_X = 64;
constexpr int BUTTON_Y = 304;

} // namespace

PushjewelOptionsScreen::PushjewelOptionsScreen(GameCanvas& canvas, ShellLook& look,
                                               GameRandom& random,
                                               PushjewelPreferences& preferences,
                                               std::function<void(bool)> confirmed,
                                               std::function<void()> left)
    : ItemScreen(canvas, look, random), m_preferences(preferences),
      m_confirmed(std::move(confirmed)), m_left(std::move(left)) {}

void PushjewelOptionsScreen::Enter() {
    m_looks_on_entry = m_preferences.gem_looks;
    m_level = m_preferences.level;
    m_autosave = m_preferences.autosave;
    ItemScreen::Enter();
}

void PushjewelOptionsScreen::Build(std::vector<ScreenItem>& items) {
    auto box = [this](bool ticked, const char* name) {
        return std::string(1, ticked ? Look().ticked_box : Look().empty_box) + " " + name;
    };
    items.push_back(
        Text(ItemFont::TITLE, "OPTIONS", GameCanvas::SIZE / 2, TITLE_Y, TextAlign::CENTRE));
    items.push_back(Text(ItemFont::TEXT, "GAMEPLAY LEVEL:", GameCanvas::SIZE / 2, LEVEL_HEADING_Y,
                         TextAlign::CENTRE));
    items.push_back(Text(ItemFont::TEXT, box(m_level == PushjewelPreferences::EASYRIDE, "EASYRIDE"),
                         OPTION_X, FIRST_LEVEL_Y, TextAlign::LEFT, EASYRIDE));
    // Ticked for every level but EASYRIDE, so exactly one of the two boxes is ticked whatever
    // value was stored.
    items.push_back(Text(ItemFont::TEXT, box(m_level != PushjewelPreferences::EASYRIDE, "NORMAL"),
                         OPTION_X, FIRST_LEVEL_Y + OPTION_STEP, TextAlign::LEFT, NORMAL));
    items.push_back(Text(ItemFont::TEXT, box(m_autosave, "AUTOSAVE"), OPTION_X, AUTOSAVE_Y,
                         TextAlign::LEFT, AUTOSAVE));
    items.push_back(
        Text(ItemFont::TEXT, "SKINS", GameCanvas::SIZE / 2, SKINS_HEADING_Y, TextAlign::CENTRE));
    // Half of all the steps left of the centre, then (38 - 23) / 2 = 7 pixels more, which centres
    // a width of 23 in each step of 38.
    int x = GameCanvas::SIZE / 2 - (pushjewel_art::COLOURS * GEM_STEP) / 2 + (GEM_STEP - 23) / 2;
    for (int colour = 1; colour <= pushjewel_art::COLOURS; ++colour) {
        const int look = m_preferences.gem_looks[static_cast<std::size_t>(colour - 1)];
        // The action carries the colour: colour 3 gives FIRST_GEM + 2, from which OnAction gets
        // index 2 again.
        items.push_back(
            Picture(pushjewel_art::Gem(colour, look), x, GEMS_Y, FIRST_GEM + colour - 1));
        x += GEM_STEP;
    }
    items.push_back(Button(Look().confirm_label, 96, BUTTON_Y, CONFIRM, true));
    items.push_back(Button(Look().cancel_label, GameCanvas::SIZE - 96, BUTTON_Y, CANCEL, true));
}

void PushjewelOptionsScreen::OnAction(int action) {
    switch (action) {
    case EASYRIDE:
        m_level = PushjewelPreferences::EASYRIDE;
        break;
    case NORMAL:
        m_level = PushjewelPreferences::NORMAL;
        break;
    case AUTOSAVE:
        m_autosave = !m_autosave;
        break;
    case CONFIRM: {
        // Compared before the next line overwrites the old level; afterwards the two would always
        // be equal.
        const bool level_changed = m_level != m_preferences.level;
        m_preferences.level = static_cast<std::uint8_t>(m_level);
        m_preferences.autosave = m_autosave;
        m_confirmed(level_changed);
        return;
    }
    case CANCEL:
        Cancel();
        return;
    default: {
        // Actions that belong to no gem fall outside the range and change nothing. The remainder
        // takes the last look back to look 0.
        const int index = action - FIRST_GEM;
        if (index >= 0 && index < pushjewel_art::COLOURS) {
            std::uint8_t& look = m_preferences.gem_looks[static_cast<std::size_t>(index)];
            look = static_cast<std::uint8_t>((look + 1) % pushjewel_art::LOOKS);
        }
        break;
    }
    }
    Rebuild();
}

// Level and AUTOSAVE need no undoing, since the preferences have not seen them yet.
void PushjewelOptionsScreen::Cancel() {
    m_preferences.gem_looks = m_looks_on_entry;
    m_left();
}

} // namespace orvela
