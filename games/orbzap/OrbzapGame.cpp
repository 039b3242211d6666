/*
 * Ties the match, the preference record and the screens into one game. Start loads the pictures
 * and the record, builds the look and the screens, restores or begins a game and opens the play
 * screen. From there the screens report back through callbacks, which change the record or the
 * match and switch the director to the next screen. State goes from m_match into m_preferences in
 * StoreGame and on to disk in SaveFiles, so the two run in that order. m_abandoned keeps a game
 * given up for other settings out of both.
 */
#include "games/orbzap/OrbzapGame.h"

#include "games/orbzap/OrbzapArt.h"
#include "games/orbzap/OrbzapTexts.h"
#include "games/records/GameFiles.h"
#include "games/shell/PictureTint.h"

#include <cstdio>
#include <cstdlib>

namespace orvela {

namespace art = orbzap_art;

namespace {

constexpr std::uint16_t BACKGROUND_COLOUR = 0xC61F;
constexpr std::uint16_t LETTER_TINTS[OrbzapGame::LETTER_COLOURS] = {
    GameCanvas::Rgb565(0xF2, 0x4B, 0x5E), GameCanvas::Rgb565(0xFF, 0x9F, 0x1C),
    GameCanvas::Rgb565(0x2E, 0xC4, 0x6A), GameCanvas::Rgb565(0x2F, 0x8C, 0xF5),
    GameCanvas::Rgb565(0xA3, 0x5B, 0xF0)};
constexpr int EXTRA_SLOTS = 2 * OrbzapGame::LETTER_COLOURS * art::LETTER_GLYPHS;
const char* const MODE_NAMES[] = {"STRATEGY", "ARCADE", "SNIPER", "MARATHON"};
const char* const LEVEL_NAMES[] = {"NOVICE", "EXPERT", "MASTER"};

// The first extra slot of one colour of one letter font (0 large, 1 small).
int LetterSet(int font, int colour) {
    // The sets lie one after another behind the numbered pictures: small letters in colour 2 start
    // at 232 + (1 * 5 + 2) * 52 = 596. The last set starts at 700 and ends at 751, which is 232 +
    // EXTRA_SLOTS - 1.
    return art::PICTURE_COUNT + (font * OrbzapGame::LETTER_COLOURS + colour) * art::LETTER_GLYPHS;
}

} // namespace

OrbzapGame::OrbzapGame(std::unique_ptr<GameRandom> random)
    : ScreenGame(std::move(random)), m_match(*m_random) {}

OrbzapGame::~OrbzapGame() = default;

// --- Start and files ------------------------------------------------------------

bool OrbzapGame::Start(const std::string& picture_folder, const std::string& file_folder) {
    m_file_folder = file_folder;
    std::string error;
    m_bank = PictureBank::Load(picture_folder, EXTRA_SLOTS, &error);
    if (m_bank && m_bank->StoredCount() < art::PICTURE_COUNT)
        error = "the bank holds " + std::to_string(m_bank->StoredCount()) + " pictures";
    // A bank with too few pictures counts as a failed load, because the picture numbers rely on
    // all 232. Dropping it leaves m_bank empty again.
    if (!m_bank || m_bank->StoredCount() < art::PICTURE_COUNT) {
        std::fprintf(stderr, "Orbzap: the pictures in %s do not load: %s\n", picture_folder.c_str(),
                     error.c_str());
        m_bank.reset();
        return false;
    }
    m_canvas.Fill(BACKGROUND_COLOUR);
    // The record comes first since BuildLook reads the effects setting from it, and the look comes
    // before the screens that are given it.
    m_preferences = OrbzapPreferences::Load(file_folder);
    BuildLook();
    BuildScreens();
    m_started = true;
    OrbzapGameState state;
    std::array<std::uint8_t, OrbzapGameState::SAVED_BOARD_SIZE> board{};
    const bool board_read = LoadPrefFile(file_folder, SAVED_BOARD_FILE, board);
    state.mode = m_preferences.mode;
    state.level = m_preferences.level;
    state.slippy_bubbles = m_preferences.slippy_bubbles;
    state.next_colour = m_preferences.next_colour;
    state.launcher_colour = m_preferences.launcher_colour;
    state.reserve = m_preferences.reserve;
    state.spare_shots = m_preferences.spare_shots;
    state.score = m_preferences.score;
    state.timer_or_marathon_level = m_preferences.timer_or_marathon_level;
    state.game_in_progress = m_preferences.game_in_progress;
    if (board_read)
        state.SetBoard(board);
    // Restore runs only for a game the record marks as in progress; without one, or when Restore
    // refuses the state, a new game begins with the recorded mode and level.
    if (!m_preferences.game_in_progress || m_match.Restore(state) == OrbzapRestore::Refused)
        NewGame();
    m_director.SwitchNow(*m_play);
    return true;
}

void OrbzapGame::BuildLook() {
    // The letter fonts in five colours, made once from their light glyphs.
    const int firsts[] = {art::LETTER_LARGE_FIRST, art::LETTER_SMALL_FIRST};
    // The light originals stay as they are, since each tinted copy goes to its own slot. A glyph
    // the bank lacks is skipped.
    for (int font = 0; font < 2; ++font)
        for (int colour = 0; colour < LETTER_COLOURS; ++colour)
            for (int glyph = 0; glyph < art::LETTER_GLYPHS; ++glyph)
                if (const BankPicture* light = m_bank->Picture(firsts[font] + glyph))
                    m_bank->SetPicture(LetterSet(font, colour) + glyph,
                                       TintedPicture(*light, LETTER_TINTS[colour]));
    std::vector<int> large_sets;
    std::vector<int> small_sets;
    for (int colour = 0; colour < LETTER_COLOURS; ++colour) {
        large_sets.push_back(LetterSet(0, colour));
        small_sets.push_back(LetterSet(1, colour));
    }
    // Points into m_bank, so the bank must not be reloaded or reset while the look is in use.
    m_look.bank = &*m_bank;
    m_look.title_font =
        SpriteFont(*m_bank, art::LETTER_LARGE_FIRST, art::LETTER_GLYPHS, OrbzapLetterGlyph);
    m_look.title_font.SetColourSets(large_sets);
    m_look.title_font.SetBob(1);
    m_look.button_font =
        SpriteFont(*m_bank, art::LETTER_SMALL_FIRST, art::LETTER_GLYPHS, OrbzapLetterGlyph);
    m_look.button_font.SetColourSets(small_sets);
    m_look.heading_font =
        SpriteFont(*m_bank, art::HEADING_FONT_FIRST, art::TEXT_GLYPHS, OrbzapTextGlyph);
    m_look.text_font = SpriteFont(*m_bank, art::TEXT_FONT_FIRST, art::TEXT_GLYPHS, OrbzapTextGlyph);
    m_look.background_picture = art::MENU_BACKGROUND;
    m_look.background_colour = BACKGROUND_COLOUR;
    m_look.panel_picture = art::PANEL;
    m_look.key_picture = art::KEY;
    m_look.sparkle_picture = art::SPARKLE;
    m_look.effects = m_preferences.fly_bubbles ? ShellLook::EFFECTS_HIGH : ShellLook::EFFECTS_OFF;
    m_look.confirm_label = "#";
    m_look.cancel_label = "$";
    m_look.clear_label = "@";
    m_look.backspace_label = "<";
    // The text fonts have no box glyphs: the chosen line is starred.
    m_look.empty_box = '-';
    m_look.ticked_box = '*';
}

// Gives up the game without touching the match. The cleared mark goes to disk at once, together
// with the mode and level the caller has just changed, so a start from this record begins a new
// game even though the old board file is still there.
void OrbzapGame::AbandonGame() {
    m_abandoned = true;
    m_preferences.game_in_progress = false;
    m_preferences.Save(m_file_folder);
}

// Copies the match into the record in memory; nothing is written to disk here. Mode, level and
// bubble behaviour are left out because they are set in the record and go from there to the match.
void OrbzapGame::StoreGame() {
    // A game given up for another mode or level is not kept.
    if (m_abandoned) {
        m_preferences.game_in_progress = false;
        return;
    }
    const OrbzapGameState state = m_match.SavedState();
    m_preferences.next_colour = state.next_colour;
    m_preferences.launcher_colour = state.launcher_colour;
    m_preferences.reserve = state.reserve;
    m_preferences.spare_shots = state.spare_shots;
    m_preferences.score = state.score;
    m_preferences.timer_or_marathon_level = state.timer_or_marathon_level;
    m_preferences.game_in_progress = state.game_in_progress;
}

// Writes the record as it stands, so StoreGame has to run first for the current score and colours.
// The board bypasses the record and is taken straight from the match; once a game is given up, the
// board file keeps its old contents.
void OrbzapGame::SaveFiles() {
    m_preferences.Save(m_file_folder);
    if (!m_abandoned)
        SavePrefFile(m_file_folder, SAVED_BOARD_FILE, m_match.SavedState().Board());
}

// The settings go to the match before its new game is made. m_abandoned has to be cleared before
// StoreGame, which would otherwise mark the new game as not in progress.
void OrbzapGame::NewGame() {
    m_match.SetSettings(OrbzapSettings::FromRecord(m_preferences.mode, m_preferences.level,
                                                   m_preferences.slippy_bubbles));
    m_preferences.OnNewBoard();
    m_match.NewGame();
    m_abandoned = false;
    StoreGame();
}

// --- The menu button -----------------------------------------------------------

void OrbzapGame::OnMenuButton(GameScreen* current) {
    // For play and options the button is passed to the director. On the game over screen it does
    // the same as that screen's own callback, so a score can still reach the top 10, and on the
    // menu it acts as CONTINUE.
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

void OrbzapGame::ShowMenu() {
    m_director.SwitchTo(*m_menu);
}

std::vector<MenuScreen::Entry> OrbzapGame::MenuEntries() const {
    std::vector<MenuScreen::Entry> entries;
    // The list is built anew for each request, so CONTINUE comes and goes with the game in
    // progress.
    if (m_preferences.game_in_progress)
        entries.push_back({"CONTINUE", CONTINUE});
    entries.insert(entries.end(), {{"NEW GAME", NEW_GAME},
                                   {"GAME MODE", GAME_MODE},
                                   {"OPTIONS", OPTIONS},
                                   {"HELP", HELP},
                                   {"TOP10", TOP_TEN},
                                   {"ABOUT", ABOUT}});
    return entries;
}

void OrbzapGame::OnMenuChoice(int action) {
    switch (action) {
    case CONTINUE:
        // The match must be aiming to be continued; otherwise the choice does nothing and the menu
        // stays.
        if (m_preferences.game_in_progress && m_match.IsAiming())
            m_director.SwitchTo(*m_play);
        break;
    case NEW_GAME:
        m_preferences.game_in_progress = false;
        NewGame();
        m_director.SwitchTo(*m_play);
        break;
    case GAME_MODE:
        m_director.SwitchTo(*m_game_mode);
        break;
    case OPTIONS:
        m_director.SwitchTo(*m_options);
        break;
    case HELP:
        m_director.SwitchTo(*m_help);
        break;
    case TOP_TEN:
        m_director.SwitchTo(*m_top_ten);
        break;
    case ABOUT:
        m_director.SwitchTo(*m_about);
        break;
    default:
        break;
    }
}

int OrbzapGame::TopTenFile() const {
    return TopTenTable::OrbzapFileNumber(m_preferences.mode, m_preferences.level);
}

TopTenScreen::Content OrbzapGame::TopTenContent() const {
    TopTenScreen::Content content;
    content.title = "TOP10";
    // The remainder keeps a value out of range inside the name tables: mode 5 is shown as ARCADE,
    // since 5 % 4 is 1.
    content.headings = {std::string("GAME ") + MODE_NAMES[m_preferences.mode % 4],
                        LEVEL_NAMES[m_preferences.level % 3]};
    content.table = TopTenTable::Load(m_file_folder, TopTenFile(), TopTenTable::ORBZAP_EMPTY_NAME);
    return content;
}

void OrbzapGame::OnRoundOver(OrbzapOutcome /*outcome*/) {
    // Kept apart from the match, since the game over screen and the top 10 check read it later.
    m_final_score = m_match.Score();
    StoreGame();
    SaveFiles();
    m_director.SwitchTo(*m_game_over);
}

// Decides what follows a finished game: name entry if OfferedScore yields a value and the table
// has a place for it, else the menu. The offered value is kept in m_offered_score because the name
// arrives later, through OnNameConfirmed.
void OrbzapGame::AfterGameOver() {
    const bool sniper = m_preferences.mode == OrbzapPreferences::SNIPER;
    const std::optional<std::int32_t> offered = TopTenTable::OfferedScore(m_final_score, sniper);
    if (offered) {
        const TopTenTable table =
            TopTenTable::Load(m_file_folder, TopTenFile(), TopTenTable::ORBZAP_EMPTY_NAME);
        if (table.QualifyingPlace(*offered, TopTenTable::OrbzapRanking(m_preferences.mode))) {
            m_offered_score = *offered;
            m_director.SwitchTo(*m_name_entry);
            return;
        }
    }
    ShowMenu();
}

void OrbzapGame::OnNameConfirmed(const std::string& name) {
    m_preferences.last_player_name.Set(name);
    // The table is read again because AfterGameOver kept only the score; mode and level still come
    // from the record.
    TopTenTable table =
        TopTenTable::Load(m_file_folder, TopTenFile(), TopTenTable::ORBZAP_EMPTY_NAME);
    table.EnterAndSave(name, m_offered_score, TopTenTable::OrbzapRanking(m_preferences.mode),
                       m_file_folder, TopTenFile());
    m_preferences.Save(m_file_folder);
    ShowMenu();
}

// Creates the screens; Start then shows the play screen. The callbacks capture this and read the
// record or the match when they run, so menu entries, choices and scores are as current as the
// moment they are asked for.
void OrbzapGame::BuildScreens() {
    GameRandom& random = *m_random;
    m_play = std::make_unique<OrbzapPlayScreen>(
        m_canvas, m_look, random, m_match, m_preferences.bubble_looks,
        m_preferences.detailed_effects,
        OrbzapPlayScreen::Callbacks{[this] {
                                        StoreGame();
                                        SaveFiles();
                                        ShowMenu();
                                    },
                                    [this](OrbzapOutcome outcome) { OnRoundOver(outcome); }});

    MenuScreen::Layout menu_layout;
    menu_layout.title = "ORBZAP";
    menu_layout.title_y = 6;
    menu_layout.spacing = 39;
    menu_layout.centre_y = 176;
    m_menu = std::make_unique<MenuScreen>(
        m_canvas, m_look, random, menu_layout, [this] { return MenuEntries(); },
        [this](int action) { OnMenuChoice(action); });

    m_game_mode = std::make_unique<ChoiceScreen>(
        m_canvas, m_look, random, "GAME MODE",
        [this] {
            return std::vector<ChoiceScreen::Group>{
                {"MODE", {MODE_NAMES, MODE_NAMES + 4}, m_preferences.mode},
                {"LEVEL", {LEVEL_NAMES, LEVEL_NAMES + 3}, m_preferences.level}};
        },
        [this](const std::vector<int>& chosen) {
            // Confirming unchanged values keeps the game; a change gives it up before the menu is
            // shown, so CONTINUE is no longer offered.
            if (chosen[0] != m_preferences.mode || chosen[1] != m_preferences.level) {
                // Another mode or level ends the game in progress.
                m_preferences.mode = static_cast<std::uint8_t>(chosen[0]);
                m_preferences.level = static_cast<std::uint8_t>(chosen[1]);
                AbandonGame();
            }
            ShowMenu();
        },
        [this] { ShowMenu(); });

    m_options = std::make_unique<OrbzapOptionsScreen>(
        m_canvas, m_look, random, m_preferences,
        [this] {
            // The bubble behaviour applies from the next board on.
            m_look.effects =
                m_preferences.fly_bubbles ? ShellLook::EFFECTS_HIGH : ShellLook::EFFECTS_OFF;
            m_preferences.Save(m_file_folder);
            ShowMenu();
        },
        [this] { ShowMenu(); });

    HelpScreen::Layout help_layout;
    help_layout.first_y = 44;
    help_layout.line_step = 19;
    help_layout.heading_step = 23;
    help_layout.lines_per_page = 12;
    help_layout.bottom = 286;
    help_layout.margin = 14;
    help_layout.previous_label = "(";
    help_layout.done_label = "#";
    help_layout.next_label = ")";
    m_help = std::make_unique<HelpScreen>(m_canvas, m_look, random, help_layout, OrbzapHelpText(),
                                          [this] { ShowMenu(); });

    m_top_ten = std::make_unique<TopTenScreen>(
        m_canvas, m_look, random, [this] { return TopTenContent(); }, [] {},
        [this] { ShowMenu(); });

    m_name_entry = std::make_unique<NameEntryScreen>(
        m_canvas, m_look, random, NameEntry::Game::ORBZAP,
        [this] { return m_preferences.last_player_name.Text(); },
        [this](const std::string& name) { OnNameConfirmed(name); }, [this] { ShowMenu(); });

    m_game_over = std::make_unique<MessageScreen>(
        m_canvas, m_look, random,
        [this] {
            // A negative score is shown without its sign. Widening it first lets even the lowest
            // 32-bit value be turned positive.
            return std::vector<MessageScreen::Line>{
                {"GAME", ItemFont::TITLE, 96},
                {"OVER", ItemFont::TITLE, 126},
                {"YOUR SCORE", ItemFont::HEADING, 172},
                {std::to_string(std::abs(static_cast<long long>(m_final_score))), ItemFont::TITLE,
                 194}};
        },
        [this] { AfterGameOver(); });

    m_about = std::make_unique<MessageScreen>(
        m_canvas, m_look, random,
        [] {
            const std::vector<std::string> lines = OrbzapAboutLines();
            std::vector<MessageScreen::Line> shown;
            int y = 96;
            for (std::size_t index = 0; index < lines.size(); ++index) {
                shown.push_back({lines[index], index == 0 ? ItemFont::TITLE : ItemFont::TEXT, y});
                // The title and the fourth line are followed by a wider gap: six lines would stand
                // at 96, 136, 154, 172, 212 and 230.
                y += index == 0 ? 40 : (index == 3 ? 40 : 18);
            }
            return shown;
        },
        [this] { ShowMenu(); });
}

} // namespace orvela
