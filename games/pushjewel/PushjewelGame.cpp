/*
 * Ties the match, the preference record, the saved board and the screens into one running game.
 * Start loads the pictures and files, builds the screens and then continues the saved game or
 * deals a new one. From there the screens call back into this class, which decides what is stored
 * and which screen the director shows next. The match holds the live game, while m_preferences and
 * m_saved_board hold the copy that goes to disk: StoreGame fills that copy, and SaveFiles writes
 * it, so they are called in that order. The preferences' game_in_progress flag, not the match,
 * decides whether a game can be continued.
 */
#include "games/pushjewel/PushjewelGame.h"

#include "games/pushjewel/PushjewelArt.h"
#include "games/pushjewel/PushjewelTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orvela {

namespace art = pushjewel_art;

namespace {

constexpr std::uint16_t DEEP_BACKGROUND = GameCanvas::Rgb565(0x14, 0x10, 0x2A);
const char* const WIN_TITLES[] = {"WELL DONE", "YOU MADE IT", "YOU WON"};

// The effects choices are listed from the most to the least.
constexpr int EffectsChoice(int effects) {
    // The mapping is its own inverse, so it serves both ways: stored 2 gives choice 0 (HIGH), and
    // choice 0 gives 2 again. The clamp keeps a stored value outside 0 to 2 from selecting a
    // choice that is not listed.
    return 2 - std::clamp(effects, 0, 2);
}

} // namespace

// The argument is moved into the base class, which is built before the members, so the match has
// to take its generator from m_random and not from the emptied parameter.
PushjewelGame::PushjewelGame(std::unique_ptr<GameRandom> random)
    : ScreenGame(std::move(random)), m_match(*m_random) {}

PushjewelGame::~PushjewelGame() = default;

int PushjewelGame::GlyphOf(char character) {
    // Folding to upper case comes before the range test, because lower-case letters lie above '_'
    // and would otherwise end up as '-'.
    if (character >= 'a' && character <= 'z')
        character = static_cast<char>(character - 'a' + 'A');
    if (character < art::FONT_FIRST_CHARACTER ||
        character >= art::FONT_FIRST_CHARACTER + art::FONT_GLYPHS)
        character = '-';
    return character - art::FONT_FIRST_CHARACTER;
}

// --- Start and files ------------------------------------------------------------

bool PushjewelGame::Start(const std::string& picture_folder, const std::string& file_folder) {
    m_file_folder = file_folder;
    std::string error;
    m_bank = PictureBank::Load(picture_folder, 0, &error);
    // A bank that loads but holds too few pictures gives no error text of its own, so one is made
    // here for the message below.
    if (m_bank && m_bank->StoredCount() < art::PICTURE_COUNT)
        error = "the bank holds " + std::to_string(m_bank->StoredCount()) + " pictures";
    // Both failures leave here, before any screen is built or m_started is set. A bank with too
    // few pictures is dropped too.
    if (!m_bank || m_bank->StoredCount() < art::PICTURE_COUNT) {
        std::fprintf(stderr, "Pushjewel: the pictures in %s do not load: %s\n",
                     picture_folder.c_str(), error.c_str());
        m_bank.reset();
        return false;
    }
    m_preferences = PushjewelPreferences::Load(file_folder);
    // A board of zeros has no gems and Restore refuses an empty board, so a game marked as in
    // progress whose board file does not load leads to a new game.
    if (!LoadPrefFile(file_folder, SAVED_BOARD_FILE, m_saved_board))
        m_saved_board.fill(0);
    // The order matters: the look reads the bank and the preferences, the screens take the look,
    // and NewGame below hands its opening notice to m_play, which must exist by then.
    BuildLook();
    BuildScreens();
    m_started = true;
    // ContinueSavedGame runs only when the record says a game was left in play. If the match
    // refuses the saved state, a new game is dealt instead.
    if (!m_preferences.game_in_progress || !ContinueSavedGame())
        NewGame();
    m_director.SwitchNow(*m_play);
    return true;
}

void PushjewelGame::BuildLook() {
    // The look points into m_bank, so the bank must stay loaded and in place for as long as the
    // look is used.
    m_look.bank = &*m_bank;
    m_look.title_font = SpriteFont(*m_bank, art::TITLE_FONT_FIRST, art::FONT_GLYPHS, GlyphOf);
    m_look.text_font = SpriteFont(*m_bank, art::TEXT_FONT_FIRST, art::FONT_GLYPHS, GlyphOf);
    m_look.background_picture = art::MENU_BACKGROUND;
    m_look.background_colour = DEEP_BACKGROUND;
    m_look.plate_picture = art::BUTTON;
    m_look.small_plate_picture = art::BUTTON_SMALL;
    m_look.panel_picture = art::PANEL;
    m_look.key_picture = art::KEY;
    m_look.sparkle_picture = art::SPARKLE;
    m_look.effects = m_preferences.interface_effects;
}

// Gives up the game on record while the match still holds it as running. Without m_abandoned, the
// next StoreGame would copy the match's state back and set game_in_progress again. The flag stays
// set until NewGame.
void PushjewelGame::AbandonGame() {
    m_abandoned = true;
    m_preferences.game_in_progress = false;
    m_preferences.Save(m_file_folder);
}

// Copies the match into the preferences and m_saved_board, in memory only.
void PushjewelGame::StoreGame() {
    // A game given up for other settings is not kept.
    if (m_abandoned) {
        m_preferences.game_in_progress = false;
        return;
    }
    const PushjewelGameState state = m_match.SavedState();
    m_preferences.side_colours = state.side_colours;
    m_preferences.next_colours = state.next_colours;
    m_preferences.repeat_count = state.repeat_count;
    m_preferences.misses_left = state.misses_left;
    m_preferences.reserve = state.reserve;
    m_preferences.score = state.score;
    m_preferences.last_side = state.last_side;
    m_preferences.move_timer = state.move_timer;
    // Taken from the match, so a game that was just won or lost is recorded as not in progress and
    // is not offered again.
    m_preferences.game_in_progress = m_match.InProgress();
    // The copy runs to the end of the match's cells, and the one in ContinueSavedGame to the end
    // of m_saved_board, so both arrays must have the same size.
    std::copy(state.cells.begin(), state.cells.end(), m_saved_board.begin());
}

void PushjewelGame::SaveFiles() {
    m_preferences.Save(m_file_folder);
    SavePrefFile(m_file_folder, SAVED_BOARD_FILE, m_saved_board);
}

// The settings go in before the deal because the match takes its gem colours, misses and reserve
// from them. This is also where a changed game type, mode or level reaches the match.
void PushjewelGame::NewGame() {
    m_match.SetSettings(PushjewelSettings::FromRecord(
        m_preferences.game_type, m_preferences.game_mode, m_preferences.level));
    m_preferences.OnNewGame();
    m_play->SetOpening(m_match.NewGame());
    // Must be cleared before StoreGame, which would otherwise record the fresh game as given up.
    m_abandoned = false;
    StoreGame();
}

// The reverse of StoreGame. The saved state carries no type, mode or level, so these are set from
// the preferences first.
bool PushjewelGame::ContinueSavedGame() {
    m_match.SetSettings(PushjewelSettings::FromRecord(
        m_preferences.game_type, m_preferences.game_mode, m_preferences.level));
    PushjewelGameState state;
    state.side_colours = m_preferences.side_colours;
    state.next_colours = m_preferences.next_colours;
    state.repeat_count = m_preferences.repeat_count;
    state.misses_left = m_preferences.misses_left;
    state.reserve = m_preferences.reserve;
    state.score = m_preferences.score;
    state.last_side = m_preferences.last_side;
    state.move_timer = m_preferences.move_timer;
    state.game_in_progress = m_preferences.game_in_progress;
    std::copy(m_saved_board.begin(), m_saved_board.end(), state.cells.begin());
    // Restore refuses, for example, a last side beyond the four sides, a side colour that is no
    // gem colour, or a board that is empty or filled up. It checks all this before changing the
    // match, and the caller then deals a new game.
    if (!m_match.Restore(state))
        return false;
    // The tick count of an earlier run means nothing in this one.
    m_match.ClearMoveTimer();
    return true;
}

// --- The menu button -----------------------------------------------------------

void PushjewelGame::OnMenuButton(GameScreen* current) {
    // Leaving play has to store the game, which ShowMenu does not do, so play and options go
    // through the director instead of straight to the menu. The game over screen goes on to
    // AfterGameOver, so that a score good enough for the top 10 still gets its name entry. On the
    // menu itself the button returns to a game in progress.
    if (current == m_play.get() || current == m_options.get())
        m_director.MenuButton();
    else if (current == m_game_over.get())
        AfterGameOver();
    else if (current == m_menu.get()) {
        if (m_preferences.game_in_progress)
            OnMenuChoice(CONTINUE);
    } else
        ShowMenu();
}

// --- Screens ----------------------------------------------------------------------

void PushjewelGame::ShowMenu() {
    m_director.SwitchTo(*m_menu);
}

std::vector<MenuScreen::Entry> PushjewelGame::MenuEntries() const {
    std::vector<MenuScreen::Entry> entries;
    // Asks the preferences and not the match, which still counts an abandoned game as running.
    if (m_preferences.game_in_progress)
        entries.push_back({"CONTINUE", CONTINUE});
    entries.insert(entries.end(), {{"NEW GAME", NEW_GAME},
                                   {"GAME TYPE", GAME_TYPE},
                                   {"OPTIONS", OPTIONS},
                                   {"EFFECTS", EFFECTS},
                                   {"HELP", HELP},
                                   {"TOP 10", TOP_TEN},
                                   {"ABOUT", ABOUT}});
    return entries;
}

void PushjewelGame::OnMenuChoice(int action) {
    switch (action) {
    case CONTINUE:
        // Checked again here because this action also arrives from the menu button and
        // ChooseFromMenu, not just from a listed entry. After AbandonGame the match is still
        // waiting, and only the flag stops it.
        if (m_preferences.game_in_progress && m_match.IsWaiting())
            m_director.SwitchTo(*m_play);
        break;
    case NEW_GAME:
        m_preferences.game_in_progress = false;
        NewGame();
        m_director.SwitchTo(*m_play);
        break;
    case GAME_TYPE:
        m_director.SwitchTo(*m_game_type);
        break;
    case OPTIONS:
        m_director.SwitchTo(*m_options);
        break;
    case EFFECTS:
        m_director.SwitchTo(*m_effects);
        break;
    case HELP:
        m_director.SwitchTo(*m_help);
        break;
    case TOP_TEN:
        // The table opens at the level now set, whatever level was last looked at.
        m_top_ten_level = m_preferences.level;
        m_director.SwitchTo(*m_top_ten);
        break;
    case ABOUT:
        m_director.SwitchTo(*m_about);
        break;
    default:
        break;
    }
}

// Uses the type and mode of the match, that is of the game just played, whereas TopTenContent
// follows the preferences, which may already hold settings for the next game.
int PushjewelGame::TopTenFile(int level) const {
    const PushjewelSettings settings = m_match.Settings();
    return TopTenTable::PushjewelFileNumber(static_cast<int>(settings.type),
                                            static_cast<int>(settings.mode), level);
}

// Reads the table from its file on every call, so a name entered a moment ago is included.
TopTenScreen::Content PushjewelGame::TopTenContent() const {
    TopTenScreen::Content content;
    const PushjewelSettings settings = PushjewelSettings::FromRecord(
        m_preferences.game_type, m_preferences.game_mode, m_top_ten_level);
    content.title = "TOP 10";
    content.headings = {GameTitle(settings), std::string(LevelName(settings.level))};
    // Index of the level name in the headings, counted from 0.
    content.tappable_heading = 1;
    content.table = TopTenTable::Load(
        m_file_folder,
        TopTenTable::PushjewelFileNumber(static_cast<int>(settings.type),
                                         static_cast<int>(settings.mode), settings.level),
        TopTenTable::PUSHJEWEL_EMPTY_NAME);
    return content;
}

void PushjewelGame::OnGameOver(PushjewelOutcome outcome) {
    // Kept apart from the match for the game over screen and the top 10. It is negative for a won
    // SNIPER game: 37 moves arrive as -37.
    m_final_score = m_match.Score();
    StoreGame();
    SaveFiles();
    // Set before the switch, because the game over screen's callback reads it.
    m_game_over_title = outcome == PushjewelOutcome::Won
                            ? WIN_TITLES[m_random->Below(static_cast<int>(std::size(WIN_TITLES)))]
                            : "GAME OVER";
    m_director.SwitchTo(*m_game_over);
}

void PushjewelGame::AfterGameOver() {
    const bool sniper = m_match.Settings().mode == PushjewelMode::Sniper;
    // No value means there is nothing to offer for this result, and the player goes straight to
    // the menu.
    const std::optional<std::int32_t> offered = TopTenTable::OfferedScore(m_final_score, sniper);
    if (offered) {
        const TopTenTable table = TopTenTable::Load(
            m_file_folder, TopTenFile(m_match.Settings().level), TopTenTable::PUSHJEWEL_EMPTY_NAME);
        const TopTenRanking ranking =
            TopTenTable::PushjewelRanking(static_cast<int>(m_match.Settings().mode));
        // This only tests for a place. The score waits in m_offered_score until OnNameConfirmed
        // enters it, and is not entered if the player leaves the name entry without confirming.
        if (table.QualifyingPlace(*offered, ranking)) {
            m_offered_score = *offered;
            m_director.SwitchTo(*m_name_entry);
            return;
        }
    }
    ShowMenu();
}

// The match still has the finished game's settings here, as no new game has been dealt since, so
// the file and ranking are the ones AfterGameOver tested. The name is also kept in the
// preferences, to be proposed next time.
void PushjewelGame::OnNameConfirmed(const std::string& name) {
    m_preferences.last_player_name.Set(name);
    TopTenTable table = TopTenTable::Load(m_file_folder, TopTenFile(m_match.Settings().level),
                                          TopTenTable::PUSHJEWEL_EMPTY_NAME);
    table.EnterAndSave(name, m_offered_score,
                       TopTenTable::PushjewelRanking(static_cast<int>(m_match.Settings().mode)),
                       m_file_folder, TopTenFile(m_match.Settings().level));
    m_preferences.Save(m_file_folder);
    ShowMenu();
}

// Some callbacks name screens that are built further down. That works because they look up the
// member when they run, not when they are created.
void PushjewelGame::BuildScreens() {
    GameRandom& random = *m_random;
    m_play = std::make_unique<PushjewelPlayScreen>(
        m_canvas, m_look, random, m_match, m_preferences.gameplay_effects, m_preferences.gem_looks,
        PushjewelPlayScreen::Callbacks{[this] {
                                           StoreGame();
                                           SaveFiles();
                                           ShowMenu();
                                       },
                                       [this](PushjewelOutcome outcome) { OnGameOver(outcome); }});

    MenuScreen::Layout menu_layout;
    menu_layout.title = "PUSHJEWEL";
    menu_layout.title_y = 14;
    menu_layout.spacing = 32;
    menu_layout.centre_y = 184;
    m_menu = std::make_unique<MenuScreen>(
        m_canvas, m_look, random, menu_layout, [this] { return MenuEntries(); },
        [this](int action) { OnMenuChoice(action); });

    m_game_type = std::make_unique<ChoiceScreen>(
        m_canvas, m_look, random, "GAME TYPE",
        [this] {
            ChoiceScreen::Group types{"GAME TYPE", {}, m_preferences.game_type};
            // Options are listed in enum order, so a position in the list is the value stored in
            // the record. Reordering them would change what saved preferences mean.
            for (int type = 0; type < 4; ++type)
                types.options.emplace_back(WithoutBox(TypeName(static_cast<PushjewelType>(type))));
            ChoiceScreen::Group modes{"GAME MODE", {}, m_preferences.game_mode};
            for (int mode = 0; mode < 4; ++mode)
                modes.options.emplace_back(WithoutBox(ModeName(static_cast<PushjewelMode>(mode))));
            return std::vector<ChoiceScreen::Group>{types, modes};
        },
        [this](const std::vector<int>& chosen) {
            // The choices come in the order of the groups above: type, then mode. Confirming the
            // same pair leaves the game in progress alone.
            if (chosen[0] != m_preferences.game_type || chosen[1] != m_preferences.game_mode) {
                // Another kind of game ends the one in progress.
                m_preferences.game_type = static_cast<std::uint8_t>(chosen[0]);
                m_preferences.game_mode = static_cast<std::uint8_t>(chosen[1]);
                // Also saves the preferences, so the new type and mode must be set before it.
                AbandonGame();
            }
            ShowMenu();
        },
        [this] { ShowMenu(); });

    m_options = std::make_unique<PushjewelOptionsScreen>(
        m_canvas, m_look, random, m_preferences,
        [this](bool level_changed) {
            // Only a new level ends the game in progress; other options are just saved.
            if (level_changed)
                AbandonGame();
            m_preferences.Save(m_file_folder);
            ShowMenu();
        },
        [this] { ShowMenu(); });

    m_effects = std::make_unique<ChoiceScreen>(
        m_canvas, m_look, random, "EFFECTS",
        [this] {
            // The order must match EffectsChoice, which turns a stored value into a position in
            // this list and back.
            const std::vector<std::string> levels = {"HIGH", "LOW", "OFF"};
            return std::vector<ChoiceScreen::Group>{
                {"INTERFACE EFFECTS", levels, EffectsChoice(m_preferences.interface_effects)},
                {"GAMEPLAY EFFECTS", levels, EffectsChoice(m_preferences.gameplay_effects)}};
        },
        [this](const std::vector<int>& chosen) {
            m_preferences.interface_effects = static_cast<std::uint8_t>(EffectsChoice(chosen[0]));
            m_preferences.gameplay_effects = static_cast<std::uint8_t>(EffectsChoice(chosen[1]));
            // BuildLook runs just once, so the look has to be given the new value here.
            m_look.effects = m_preferences.interface_effects;
            m_preferences.Save(m_file_folder);
            ShowMenu();
        },
        [this] { ShowMenu(); });

    m_help = std::make_unique<HelpScreen>(m_canvas, m_look, random, HelpScreen::Layout{},
                                          PushjewelHelpText(), [this] { ShowMenu(); });

    m_top_ten = std::make_unique<TopTenScreen>(
        m_canvas, m_look, random, [this] { return TopTenContent(); },
        [this] {
            // Changed before Refresh, since TopTenContent reads it to choose the table.
            m_top_ten_level = m_top_ten_level == PushjewelPreferences::EASYRIDE
                                  ? PushjewelPreferences::NORMAL
                                  : PushjewelPreferences::EASYRIDE;
            m_top_ten->Refresh();
        },
        [this] { ShowMenu(); });

    m_name_entry = std::make_unique<NameEntryScreen>(
        m_canvas, m_look, random, NameEntry::Game::PUSHJEWEL,
        [this] { return m_preferences.last_player_name.Text(); },
        [this](const std::string& name) { OnNameConfirmed(name); }, [this] { ShowMenu(); });

    m_game_over = std::make_unique<MessageScreen>(
        m_canvas, m_look, random,
        [this] {
            // Shows a won SNIPER game's negated moves as a plain count. The score is widened
            // before abs because the lowest 32-bit value has no positive counterpart in 32 bits.
            return std::vector<MessageScreen::Line>{
                {m_game_over_title, ItemFont::TITLE, 112},
                {"YOUR SCORE", ItemFont::TEXT, 150},
                {std::to_string(std::abs(static_cast<long long>(m_final_score))), ItemFont::TITLE,
                 170}};
        },
        [this] { AfterGameOver(); });

    m_about = std::make_unique<MessageScreen>(
        m_canvas, m_look, random,
        [] {
            const std::vector<std::string> lines = PushjewelAboutLines();
            std::vector<MessageScreen::Line> shown;
            int y = 100;
            for (std::size_t index = 0; index < lines.size(); ++index) {
                shown.push_back({lines[index], index == 0 ? ItemFont::TITLE : ItemFont::TEXT, y});
                // Leaves wider gaps after the title and after the fourth line: the lines start at
                // 100, 134, 152, 170, 210, 228 and so on.
                y += index == 0 ? 34 : (index == 3 ? 40 : 18);
            }
            return shown;
        },
        [this] { ShowMenu(); });
}

} // namespace orvela
