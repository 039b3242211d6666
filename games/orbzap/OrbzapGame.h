#pragma once
// Orbzap as a whole: its pictures and files, the match, and the screens around
// it (play, menu, game mode, options, help, top 10, name entry, game over,
// about). Opening the window puts the player straight into play: the saved game
// when one can be continued, else a new one. A close asked for during a shot is
// kept and granted once the game aims again.

#include "games/orbzap/OrbzapMatch.h"
#include "games/orbzap/OrbzapOptionsScreen.h"
#include "games/orbzap/OrbzapPlayScreen.h"
#include "games/records/OrbzapPreferences.h"
#include "games/records/TopTenTable.h"
#include "games/shell/ChoiceScreen.h"
#include "games/shell/HelpScreen.h"
#include "games/shell/MenuScreen.h"
#include "games/shell/MessageScreen.h"
#include "games/shell/NameEntryScreen.h"
#include "games/shell/ScreenGame.h"
#include "games/shell/TopTenScreen.h"
#include "storage/PictureBank.h"

#include <memory>
#include <optional>
#include <string>

namespace orvela {

class OrbzapGame : public ScreenGame {
public:
    enum MenuAction { CONTINUE, NEW_GAME, GAME_MODE, OPTIONS, HELP, TOP_TEN, ABOUT };
    // Five colours of the letter fonts, made at start into the bank's extra slots.
    static constexpr int LETTER_COLOURS = 5;

    explicit OrbzapGame(std::unique_ptr<GameRandom> random = nullptr);
    ~OrbzapGame() override;

    using ScreenGame::Start;
    bool Start(const std::string& picture_folder, const std::string& file_folder) override;
    bool RetriesRefusedClose() const override { return true; }

    // For tests.
    const OrbzapMatch& Match() const { return m_match; }
    const OrbzapPreferences& Preferences() const { return m_preferences; }
    OrbzapPlayScreen* PlayScreen() const { return m_play.get(); }
    MenuScreen* Menu() const { return m_menu.get(); }
    void ChooseFromMenu(MenuAction action) { OnMenuChoice(action); }

private:
    void BuildLook();
    void BuildScreens();
    void NewGame();
    void StoreGame() override;
    void AbandonGame();
    void SaveFiles() override;
    void OnMenuButton(GameScreen* current) override;
    void ShowMenu();
    void OnMenuChoice(int action);
    void OnRoundOver(OrbzapOutcome outcome);
    void AfterGameOver();
    void OnNameConfirmed(const std::string& name);
    std::vector<MenuScreen::Entry> MenuEntries() const;
    TopTenScreen::Content TopTenContent() const;
    int TopTenFile() const;

    std::optional<PictureBank> m_bank;
    ShellLook m_look;
    OrbzapPreferences m_preferences;
    OrbzapMatch m_match;
    bool m_abandoned = false; // the match's game was given up for other settings

    std::unique_ptr<OrbzapPlayScreen> m_play;
    std::unique_ptr<MenuScreen> m_menu;
    std::unique_ptr<ChoiceScreen> m_game_mode;
    std::unique_ptr<OrbzapOptionsScreen> m_options;
    std::unique_ptr<HelpScreen> m_help;
    std::unique_ptr<TopTenScreen> m_top_ten;
    std::unique_ptr<NameEntryScreen> m_name_entry;
    std::unique_ptr<MessageScreen> m_game_over;
    std::unique_ptr<MessageScreen> m_about;

    std::int32_t m_final_score = 0;
    std::int32_t m_offered_score = 0;
};

} // namespace orvela
