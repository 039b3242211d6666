/*
 * Runs the bubble game without a window: taps and ticks go straight to the game object, whose art
 * is a bank of plain pictures in a temporary folder. The constructor writes that bank before a
 * test starts a game, and SaveGame, where used, must come before StartGame because saved state is
 * read on starting. After a shot, PlayOut ticks until the screen is idle, and the tests compare
 * the screen, the rules' state and the saved files.
 */
#include "games/orbzap/OrbzapGame.h"

#include "../../storage/TempFolder.h"
#include "PlainGameBank.h"
#include "games/orbzap/OrbzapArt.h"
#include "games/records/GameFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvela {
namespace {

namespace art = orbzap_art;
using test::WritePlainBank;

class OrbzapGameTest : public ::testing::Test {
protected:
    OrbzapGameTest() {
        WritePlainBank(m_folder, art::PICTURE_COUNT, art::MENU_BACKGROUND, art::HEADING_FONT_FIRST,
                       22);
    }

    std::unique_ptr<OrbzapGame> StartGame() {
        // The fixed seed makes the same bubbles come up on each run.
        auto game = std::make_unique<OrbzapGame>(std::make_unique<test::SteppingRandom>(11));
        EXPECT_TRUE(game->Start(m_folder));
        return game;
    }
    static void Tap(OrbzapGame& game, int x, int y) {
        game.PenDown(x, y);
        game.PenUp(x, y);
    }
    // Ticks until the game aims again (or the round is over); false when it never does.
    static bool PlayOut(OrbzapGame& game) {
        // At 30 ms a tick this allows 60 seconds of game time before giving up.
        for (int tick = 0; tick < 2000; ++tick) {
            game.Tick(30);
            if (game.CurrentScreen() != game.PlayScreen() || !game.PlayScreen()->IsBusy())
                return true;
        }
        return false;
    }
    // A game in progress with the launcher loaded with `launcher`.
    void SaveGame(std::uint8_t launcher, std::uint8_t next,
                  const std::vector<std::pair<OrbzapCell, int>>& bubbles, int score) {
        OrbzapPreferences preferences;
        preferences.game_in_progress = true;
        preferences.launcher_colour = launcher;
        preferences.next_colour = next;
        preferences.score = score;
        preferences.reserve = 3;
        preferences.spare_shots = 3;
        ASSERT_TRUE(preferences.Save(m_folder));
        std::array<std::uint8_t, OrbzapGameState::SAVED_BOARD_SIZE> board{};
        // Cells are stored row by row, so {0, 7} goes to index 7; cells not listed keep 0, which
        // is empty.
        for (const auto& [cell, colour] : bubbles)
            board[static_cast<std::size_t>(cell.row * OrbzapGrid::COLUMNS + cell.column)] =
                static_cast<std::uint8_t>(colour);
        ASSERT_TRUE(SavePrefFile(m_folder, SAVED_BOARD_FILE, board));
    }

    // Must come before m_folder, which is built from it. The trailing slash there is needed
    // because file names are appended directly.
    testing::TempFolder m_temp;
    std::string m_folder = m_temp.Path() + "/";
};

TEST_F(OrbzapGameTest, EveryShotEndsWithTheFieldShownAsTheRulesLeftIt) {
    auto game = StartGame();
    ASSERT_EQ(game->CurrentScreen(), game->PlayScreen());
    EXPECT_TRUE(game->Match().IsAiming());
    // A generator apart from the game's own, so aiming takes no values from the game's sequence.
    test::SteppingRandom aim(11);
    for (int shot = 0; shot < 40 && game->CurrentScreen() == game->PlayScreen(); ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        // Aims within x 20 to 299 and y 40 to 279.
        Tap(*game, 20 + aim.Below(280), 40 + aim.Below(240));
        EXPECT_TRUE(game->PlayScreen()->IsBusy() || !game->Match().IsAiming());
        EXPECT_FALSE(game->CanClose()) << "a shot is under way";
        ASSERT_TRUE(PlayOut(*game));
        if (game->CurrentScreen() != game->PlayScreen())
            break;
        // The screen shows its own field and score while it animates; once idle they must match
        // the rules.
        EXPECT_EQ(game->PlayScreen()->ShownGrid(), game->Match().Grid());
        EXPECT_EQ(game->PlayScreen()->ShownScore(), game->Match().Score());
    }
}

TEST_F(OrbzapGameTest, ABurstScoresAndTheGameContinuesAfterARestart) {
    // Two red bubbles at the top above the launcher; the shot from below makes three.
    std::vector<std::pair<OrbzapCell, int>> bubbles = {{{0, 6}, 1}, {{0, 7}, 1}};
    // The rest of the top row gets the other colour, so the group is just the shot and the two
    // bubbles at 6 and 7.
    for (int column = 0; column < OrbzapGrid::COLUMNS; ++column)
        if (column != 6 && column != 7)
            bubbles.push_back({{0, column}, 2});
    // Starts at 10 points, so the burst's 30 must bring the score to 40.
    SaveGame(1, 2, bubbles, 10);
    auto game = StartGame();
    ASSERT_EQ(game->Match().LauncherColour(), 1);
    game->Tick(500);
    Tap(*game, 160, 100);
    ASSERT_TRUE(PlayOut(*game));
    // Two colours present with the next colour: step 5, 5 + 10 + 15.
    EXPECT_EQ(game->Match().Score(), 40);
    EXPECT_EQ(game->PlayScreen()->ShownScore(), 40);
    // Red is gone, and new rows pushed the field down.
    EXPECT_EQ(game->Match().Grid().Colours(), std::vector<int>{2});
    EXPECT_TRUE(game->Match().Grid().RowHasBubble(6));
    EXPECT_TRUE(game->CanClose());
    const OrbzapGrid played = game->Match().Grid();
    game->Shutdown();

    auto again = StartGame();
    EXPECT_EQ(again->Match().Grid(), played);
    EXPECT_EQ(again->Match().Score(), 40);
}

TEST_F(OrbzapGameTest, LeavingBeforeAnyPointDiscardsTheGame) {
    auto game = StartGame();
    game->Tick(500);
    // No shot was fired, so the score is still 0 and going to the menu drops the game instead of
    // keeping it.
    game->MenuButton();
    for (int tick = 0; tick < 30; ++tick)
        game->Tick(30);
    EXPECT_EQ(game->CurrentScreen(), game->Menu());
    EXPECT_FALSE(game->Preferences().game_in_progress);
    for (const ScreenItem& item : game->Menu()->Items())
        EXPECT_NE(item.text, "CONTINUE");
}

TEST_F(OrbzapGameTest, AnotherModeEndsTheGameInProgress) {
    SaveGame(1, 2, {{{0, 3}, 1}, {{0, 9}, 2}}, 50);
    auto game = StartGame();
    ASSERT_TRUE(game->Preferences().game_in_progress);
    game->MenuButton();
    for (int tick = 0; tick < 30; ++tick)
        game->Tick(30);
    game->ChooseFromMenu(OrbzapGame::GAME_MODE);
    for (int tick = 0; tick < 30; ++tick)
        game->Tick(30);
    auto* choices = dynamic_cast<ChoiceScreen*>(game->CurrentScreen());
    ASSERT_NE(choices, nullptr);
    // The mode is picked first and then confirmed with "#", so the order of the two texts matters.
    for (const std::string& text : {std::string("- SNIPER"), std::string("#")}) {
        for (const ScreenItem& item : choices->Items()) {
            if (item.text != text)
                continue;
            const Rect area = choices->HitArea(item);
            game->PenDown(area.left + 3, area.top + 3);
            game->PenUp(area.left + 3, area.top + 3);
            break;
        }
    }
    EXPECT_EQ(game->Preferences().mode, OrbzapPreferences::SNIPER);
    EXPECT_FALSE(game->Preferences().game_in_progress);
    game->Shutdown();
    EXPECT_FALSE(OrbzapPreferences::Load(m_folder).game_in_progress);
}

TEST_F(OrbzapGameTest, AGameThatDoesNotStartWritesNothing) {
    // Start fails without this bank file; taps, ticks and Shutdown afterwards must do nothing.
    std::filesystem::remove(m_folder + "BMDT0.BIN");
    OrbzapGame game;
    EXPECT_FALSE(game.Start(m_folder));
    Tap(game, 160, 100);
    EXPECT_TRUE(game.Tick(30).IsEmpty());
    EXPECT_TRUE(game.CanClose());
    game.Shutdown();
    EXPECT_FALSE(std::filesystem::exists(PrefFilePath(m_folder, PREFERENCES_FILE)));
}

} // namespace
} // namespace orvela
