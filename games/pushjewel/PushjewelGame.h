#pragma once
// Pushjewel as a whole: its pictures and files, the match, and the screens
// around it (play, menu, game type, options, effects, help, top 10, name
// entry, game over, about). Opening the window puts the player straight into
// play: the saved game when one can be continued, else a new one.

#include "games/pushjewel/PushjewelMatch.h"
#include "games/pushjewel/PushjewelOptionsScreen.h"
#include "games/pushjewel/PushjewelPlayScreen.h"
#include "games/records/GameFiles.h"
#include "games/records/PushjewelPreferences.h"
#include "games/records/TopTenTable.h"
#include "games/shell/ChoiceScreen.h"
#include "games/shell/HelpScreen.h"
#include "games/shell/MenuScreen.h"
#include "games/shell/MessageScreen.h"
#include "games/shell/NameEntryScreen.h"
#include "games/shell/ScreenGame.h"
#include "games/shell/TopTenScreen.h"
#include "storage/PictureBank.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace orvela {

class PushjewelGame : public ScreenGame {
public:
    // The menu's items, as actions.
    enum MenuAction { CONTINUE, NEW_GAME, GAME_TYPE, OPTIONS, EFFECTS, HELP, TOP_TEN, ABOUT };

    explicit PushjewelGame(std::unique_ptr<GameRandom> random = nullptr);
    ~PushjewelGame() override;

    using ScreenGame::Start;
    bool Start(const std::string& picture_folder, const std::string& file_folder) override;
    bool RetriesRefusedClose() const override { return false; }

    // For tests and the host.
    const PushjewelMatch& Match() const { return m_match; }
    const PushjewelPreferences& Preferences() const { return m_preferences; }
    PushjewelPlayScreen* PlayScreen() const { return m_play.get(); }
    MenuScreen* Menu() const { return m_menu.get(); }
    void ChooseFromMenu(MenuAction action) { OnMenuChoice(action); }

    // The character's glyph in Pushjewel's fonts ('!' to '_'; lower case as upper
    // case; any other character as '-').
    static int GlyphOf(char character);

private:
    void BuildLook();
    void BuildScreens();
    void NewGame();
    bool ContinueSavedGame();
    void StoreGame() override;
    void AbandonGame();
    void SaveFiles() override;
    void OnMenuButton(GameScreen* current) override;
    void ShowMenu();
    void OnMenuChoice(int action);
    void OnGameOver(PushjewelOutcome outcome);
    void AfterGameOver();
    void OnNameConfirmed(const std::string& name);
    std::vector<MenuScreen::Entry> MenuEntries() const;
    TopTenScreen::Content TopTenContent() const;
    int TopTenFile(int level) const;

    std::optional<PictureBank> m_bank;
    ShellLook m_look;
    PushjewelPreferences m_preferences;
    std::array<std::uint8_t, PUSHJEWEL_SAVED_BOARD_SIZE> m_saved_board{};
    PushjewelMatch m_match;
    bool m_abandoned = false; // the match's game was given up for other settings

    std::unique_ptr<PushjewelPlayScreen> m_play;
    std::unique_ptr<MenuScreen> m_menu;
    std::unique_ptr<ChoiceScreen> m_game_type;
    std::unique_ptr<PushjewelOptionsScreen> m_options;
    std::unique_ptr<ChoiceScreen> m_effects;
    std::unique_ptr<HelpScreen> m_help;
    std::unique_ptr<TopTenScreen> m_top_ten;
    std::unique_ptr<NameEntryScreen> m_name_entry;
    std::unique_ptr<MessageScreen> m_game_over;
    std::unique_ptr<MessageScreen> m_about;

    std::string m_game_over_title;
    std::int32_t m_final_score = 0;
    std::int32_t m_offered_score = 0;
    int m_top_ten_level = PushjewelPreferences::EASYRIDE;
};

} // namespace orvela
