/*
 * Lets the player edit the game's preferences on working copies. Enter fills the copies, Build
 * turns them into text and pictures that each carry an action number, and OnAction changes a copy
 * and rebuilds the items so the new value shows. The preferences themselves are written only on
 * CONFIRM; CANCEL leaves them as they were.
 */
#include "games/orbzap/OrbzapOptionsScreen.h"

#include "games/orbzap/OrbzapArt.h"

namespace orvela {

namespace {

constexpr int TITLE_Y = 10;
constexpr int FIRST_LINE_Y = 64;
constexpr int LINE_STEP = 40;
constexpr int BUBBLES_Y = 196;
constexpr int BUBBLE_STEP = 40;
constexpr int ICONS_Y = 296;

} // namespace

OrbzapOptionsScreen::OrbzapOptionsScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                                         OrbzapPreferences& preferences,
                                         std::function<void()> confirmed,
                                         std::function<void()> left)
    : ItemScreen(canvas, look, random), m_preferences(preferences),
      m_confirmed(std::move(confirmed)), m_left(std::move(left)) {}

// The copies are taken before the base class enters, so items built from then on show the stored
// preferences and edits left unconfirmed earlier are dropped.
void OrbzapOptionsScreen::Enter() {
    m_slippy = m_preferences.slippy_bubbles;
    m_autosave = m_preferences.autosave;
    m_fly_bubbles = m_preferences.fly_bubbles;
    m_looks = m_preferences.bubble_looks;
    ItemScreen::Enter();
}

void OrbzapOptionsScreen::Build(std::vector<ScreenItem>& items) {
    const int centre = GameCanvas::SIZE / 2;
    items.push_back(Text(ItemFont::TITLE, "OPTIONS", centre, TITLE_Y, TextAlign::CENTRE));
    const std::string lines[] = {std::string(m_slippy ? "SLIPPY" : "STICKY") + " BUBBLES",
                                 std::string("AUTOSAVE ") + (m_autosave ? "ON" : "OFF"),
                                 std::string("FLY BUBBLES ") + (m_fly_bubbles ? "ON" : "OFF")};
    int y = FIRST_LINE_Y;
    for (int index = 0; index < 3; ++index) {
        // Line index carries action BEHAVIOUR + index, so AUTOSAVE and FLY_BUBBLES must be the
        // next two values, in the order of the lines, or a tap flips the wrong setting.
        items.push_back(
            Text(ItemFont::BUTTON, lines[index], centre, y, TextAlign::CENTRE, BEHAVIOUR + index));
        y += LINE_STEP;
    }
    // Centres the row of 40-pixel slots and insets each picture by (40 - 22) / 2 = 9; six colours
    // would start at centre - 120 + 9 = centre - 111.
    int x = centre - orbzap_art::COLOURS * BUBBLE_STEP / 2 + (BUBBLE_STEP - 22) / 2;
    for (int colour = 1; colour <= orbzap_art::COLOURS; ++colour) {
        items.push_back(
            Picture(orbzap_art::Bubble(colour, m_looks[static_cast<std::size_t>(colour - 1)]), x,
                    BUBBLES_Y, FIRST_BUBBLE + colour - 1));
        x += BUBBLE_STEP;
    }
    items.push_back(
        Text(ItemFont::TITLE, Look().confirm_label, 236, ICONS_Y, TextAlign::CENTRE, CONFIRM));
    items.push_back(
        Text(ItemFont::TITLE, Look().cancel_label, 284, ICONS_Y, TextAlign::CENTRE, CANCEL));
}

void OrbzapOptionsScreen::OnAction(int action) {
    switch (action) {
    case BEHAVIOUR:
        m_slippy = !m_slippy;
        break;
    case AUTOSAVE:
        m_autosave = !m_autosave;
        break;
    case FLY_BUBBLES:
        m_fly_bubbles = !m_fly_bubbles;
        break;
    case CONFIRM:
        // All four values are stored before the callback runs, so it already finds the new
        // preferences.
        m_preferences.slippy_bubbles = m_slippy;
        m_preferences.autosave = m_autosave;
        m_preferences.fly_bubbles = m_fly_bubbles;
        m_preferences.bubble_looks = m_looks;
        m_confirmed();
        return;
    case CANCEL:
        m_left();
        return;
    default: {
        // Undoes the FIRST_BUBBLE + colour - 1 of Build; an action outside the bubbles changes no
        // look.
        const int index = action - FIRST_BUBBLE;
        if (index >= 0 && index < orbzap_art::COLOURS) {
            std::uint8_t& look = m_looks[static_cast<std::size_t>(index)];
            // Steps to the next look and wraps to 0 after LOOKS - 1.
            look = static_cast<std::uint8_t>((look + 1) % orbzap_art::LOOKS);
        }
        break;
    }
    }
    Rebuild();
}

} // namespace orvela
