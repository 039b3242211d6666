/*
 * Lets the player put together a name on an on-screen keyboard made of ordinary screen items.
 * Entering creates a fresh name entry from the last name, Build shows its text above the keys and
 * edit buttons, and OnAction passes each tap on to the entry. Edits end in a rebuild, which brings
 * the shown name up to date; confirming and cancelling hand over to the callbacks instead. Keys
 * and buttons share one range of action numbers, so a button's action must differ from the
 * character code of each key.
 */
#include "games/shell/NameEntryScreen.h"

#include "storage/PictureBank.h"

#include <string_view>

namespace orvela {

namespace {

constexpr int TITLE_Y = 8;
constexpr int NAME_Y = 48;
constexpr int FIRST_KEY_ROW_Y = 100;
constexpr int KEY_STEP = 23;
constexpr int KEY_ROW_STEP = 28;
constexpr int EDIT_ROW_Y = 198;
constexpr int BUTTON_Y = 300;

} // namespace

NameEntryScreen::NameEntryScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                                 NameEntry::Game game, std::function<std::string()> last_name,
                                 std::function<void(const std::string&)> confirmed,
                                 std::function<void()> cancelled)
    : ItemScreen(canvas, look, random), m_game(game), m_last_name(std::move(last_name)),
      m_confirmed(std::move(confirmed)), m_cancelled(std::move(cancelled)) {}

// Before the first Enter there is no entry; the static empty string gives the returned reference
// something lasting to refer to.
const std::string& NameEntryScreen::Name() const {
    static const std::string none;
    return m_entry ? m_entry->Text() : none;
}

void NameEntryScreen::Enter() {
    // Must come before the base class enters, because that builds the items and Build reads the
    // name.
    m_entry.emplace(m_game, m_last_name());
    ItemScreen::Enter();
}

void NameEntryScreen::Build(std::vector<ScreenItem>& items) {
    items.push_back(
        Text(ItemFont::TITLE, "ENTER NAME", GameCanvas::SIZE / 2, TITLE_Y, TextAlign::CENTRE));
    if (const BankPicture* panel =
            Look().bank ? Look().bank->Picture(Look().panel_picture) : nullptr)
        items.push_back(
            Picture(Look().panel_picture, (GameCanvas::SIZE - panel->width) / 2, NAME_Y - 12));
    // The trailing underscore shows that there is room for another character and goes away once
    // the name is at its greatest length.
    const std::string shown = Name() + (Name().size() < MAX_PLAYER_NAME_LENGTH ? "_" : "");
    items.push_back(Text(ItemFont::TITLE, shown, GameCanvas::SIZE / 2, NAME_Y, TextAlign::CENTRE));

    const bool orbzap = m_game == NameEntry::Game::ORBZAP;
    const std::string_view rows[] = {LETTERS_1, LETTERS_2,
                                     orbzap ? "0123456789.-_" : "0123456789.-"};
    const BankPicture* key = Look().bank ? Look().bank->Picture(Look().key_picture) : nullptr;
    // Without a key picture the size is one pixel less than the step, so the letters stay centred
    // in their cells.
    const int key_size = key ? key->width : KEY_STEP - 1;
    int y = FIRST_KEY_ROW_Y;
    for (std::string_view row : rows) {
        // Centres each row by its own length: the 12 keys of "0123456789.-" start at 160 - 12 * 23
        // / 2 = 22.
        int x = GameCanvas::SIZE / 2 - static_cast<int>(row.size()) * KEY_STEP / 2;
        for (char character : row) {
            // The character's code is the action. The unsigned cast keeps it from being negative,
            // which would make the key untappable; OnAction casts it back.
            ScreenItem item =
                Picture(Look().key_picture, x, y, static_cast<unsigned char>(character));
            item.text = std::string(1, character);
            item.x = x + key_size / 2;
            item.y = y + (key_size - Look().text_font.Height()) / 2;
            item.align = TextAlign::CENTRE;
            items.push_back(std::move(item));
            x += KEY_STEP;
        }
        y += KEY_ROW_STEP;
    }
    items.push_back(Button(Look().clear_label, 70, EDIT_ROW_Y + 14, CLEAR, true));
    items.push_back(
        Button(Look().backspace_label, GameCanvas::SIZE / 2, EDIT_ROW_Y + 14, BACKSPACE, true));
    if (!orbzap)
        items.push_back(Button("SPACE", GameCanvas::SIZE - 70, EDIT_ROW_Y + 14, SPACE, true));
    items.push_back(Button(Look().confirm_label, 96, BUTTON_Y, CONFIRM, true));
    items.push_back(Button(Look().cancel_label, GameCanvas::SIZE - 96, BUTTON_Y, CANCEL, true));
}

void NameEntryScreen::OnAction(int action) {
    if (!m_entry)
        return;
    switch (action) {
    case CLEAR:
        m_entry->Clear();
        break;
    case BACKSPACE:
        m_entry->Backspace();
        break;
    case SPACE:
        m_entry->Space();
        break;
    case CONFIRM:
        // Returns without a rebuild, as the name has not changed and the callback decides what
        // comes next.
        m_confirmed(m_entry->ConfirmedName());
        return;
    case CANCEL:
        m_cancelled();
        return;
    default:
        m_entry->Type(static_cast<char>(action));
        break;
    }
    Rebuild();
}

} // namespace orvela
