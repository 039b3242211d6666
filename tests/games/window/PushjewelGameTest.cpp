/*
 * Runs the gem game directly, without a window, on plain pictures in a temporary folder. The
 * constructor writes the bank; a test may then put preferences and a board there with SaveGame,
 * which must happen before StartGame since a game in progress is loaded on starting. Taps change
 * the match at once and the ticks that follow play the move out on screen. Restart tests call
 * Shutdown, which writes the files, and then start a second game on the same folder to see what
 * came back.
 */
#include "games/pushjewel/PushjewelGame.h"

#include "../../storage/TempFolder.h"
#include "PlainGameBank.h"
#include "games/pushjewel/PushjewelArt.h"
#include "games/pushjewel/PushjewelGeometry.h"
#include "games/records/GameFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvela {
namespace {

namespace art = pushjewel_art;
namespace geometry = pushjewel_geometry;
using test::WritePlainBank;

class PushjewelGameTest : public ::testing::Test {
protected:
    PushjewelGameTest() {
        WritePlainBank(m_folder, art::PICTURE_COUNT, art::MENU_BACKGROUND, art::TITLE_FONT_FIRST,
                       23);
    }

    std::unique_ptr<PushjewelGame> StartGame() {
        // A fixed seed deals the same board each run, and a second game in the same test starts
        // its sequence afresh.
        auto game = std::make_unique<PushjewelGame>(std::make_unique<test::SteppingRandom>(7));
        EXPECT_TRUE(game->Start(m_folder));
        return game;
    }
    static void Tap(PushjewelGame& game, PushjewelCell cell) {
        const Rect square = geometry::Square(cell);
        game.PenDown(square.left + 11, square.top + 11);
        game.PenUp(square.left + 11, square.top + 11);
    }
    static void TickFor(PushjewelGame& game, int milliseconds) {
        // Rounds up to whole ticks: 600 ms is 20 ticks, 1000 ms is 34, or 1020 ms.
        for (int time = 0; time < milliseconds; time += 30)
            game.Tick(30);
    }
    // A saved game: a state in the preferences and a board in file 2.
    void SaveGame(const PushjewelPreferences& preferences,
                  const std::vector<std::pair<PushjewelCell, int>>& gems) {
        ASSERT_TRUE(preferences.Save(m_folder));
        std::array<std::uint8_t, PUSHJEWEL_SAVED_BOARD_SIZE> board{};
        // Rows and columns of the board count from 1, so {1, 9} goes to index 8 and {5, 5} to 4 *
        // 11 + 4 = 48. Cells not listed stay 0, which is empty.
        for (const auto& [cell, colour] : gems)
            board[static_cast<std::size_t>((cell.row - 1) * 11 + cell.column - 1)] =
                static_cast<std::uint8_t>(colour);
        ASSERT_TRUE(SavePrefFile(m_folder, SAVED_BOARD_FILE, board));
    }

    testing::TempFolder m_temp;
    std::string m_folder = m_temp.Path() + "/";
};

TEST_F(PushjewelGameTest, OpensIntoANewGameAndPlaysAMoveThatSurvivesARestart) {
    auto game = StartGame();
    ASSERT_EQ(game->CurrentScreen(), game->PlayScreen());
    EXPECT_EQ(game->Match().Board().PresentColourCount(), 3); // EASYRIDE
    // Two opposite corners are enough to tell that a picture was drawn: at least one must not be
    // black.
    EXPECT_FALSE(game->Canvas().Pixel(0, 0) == 0 && game->Canvas().Pixel(319, 319) == 0);
    TickFor(*game, 600);

    const std::vector<PushjewelCell> active = game->Match().Board().ActiveRingCells();
    ASSERT_FALSE(active.empty());
    const PushjewelBoard before = game->Match().Board();
    Tap(*game, active.front());
    EXPECT_NE(game->Match().Board(), before);
    EXPECT_FALSE(game->CanClose()) << "a move is under way";
    TickFor(*game, 3000);
    EXPECT_TRUE(game->CanClose());

    // Leaving to the menu keeps the game to continue.
    game->MenuButton();
    TickFor(*game, 300);
    EXPECT_EQ(game->CurrentScreen(), game->Menu());
    EXPECT_TRUE(game->Preferences().game_in_progress);
    const PushjewelBoard played = game->Match().Board();
    const int score = game->Match().Score();
    game->Shutdown();

    auto again = StartGame();
    EXPECT_EQ(again->CurrentScreen(), again->PlayScreen());
    EXPECT_EQ(again->Match().Board(), played);
    EXPECT_EQ(again->Match().Score(), score);
    EXPECT_EQ(again->Match().MoveTimer(), 0u);
}

TEST_F(PushjewelGameTest, ClosingDuringAMoveSavesTheMoveFinished) {
    auto game = StartGame();
    TickFor(*game, 600);
    Tap(*game, game->Match().Board().ActiveRingCells().back());
    ASSERT_TRUE(game->PlayScreen()->IsMoving());
    // The match already holds the finished move while the screen is still animating it, so this is
    // the state Shutdown must save with no further ticks.
    const PushjewelBoard finished = game->Match().Board();
    const int score = game->Match().Score();
    game->Shutdown();

    auto again = StartGame();
    EXPECT_EQ(again->Match().Board(), finished);
    EXPECT_EQ(again->Match().Score(), score);
}

TEST_F(PushjewelGameTest, ALoadedArcadeGameStartsItsMoveTimerAfresh) {
    PushjewelPreferences preferences;
    preferences.game_mode = PushjewelPreferences::ARCADE;
    preferences.game_in_progress = true;
    preferences.side_colours = {1, 1, 1, 1};
    preferences.next_colours = {1, 1, 1, 1};
    preferences.move_timer = 5'000'000; // a tick count of an earlier run
    SaveGame(preferences, {{{1, 9}, 1}, {{5, 5}, 2}});
    auto game = StartGame();
    // The play clock starts over with a new game object, so a stored 5,000,000 would be far ahead
    // of it; loading sets the timer to 0.
    ASSERT_TRUE(game->Match().IsWaiting());
    EXPECT_EQ(game->Match().MoveTimer(), 0u);
    TickFor(*game, 900);
    // After 900 ms the timer holds a value from this run's clock, and TimePoints is reckoned
    // between the two.
    EXPECT_GT(game->Match().MoveTimer(), 0u);
    EXPECT_LT(game->Match().MoveTimer(), 2000u);
    EXPECT_EQ(game->Match().TimePoints(game->PlayScreen()->Clock()), 10);
}

TEST_F(PushjewelGameTest, AnotherGameTypeEndsTheGameInProgress) {
    auto game = StartGame();
    TickFor(*game, 600);
    game->MenuButton();
    TickFor(*game, 300);
    ASSERT_TRUE(game->Preferences().game_in_progress);
    game->ChooseFromMenu(PushjewelGame::GAME_TYPE);
    TickFor(*game, 300);
    auto* choices = dynamic_cast<ChoiceScreen*>(game->CurrentScreen());
    ASSERT_NE(choices, nullptr);
    // The type is chosen first and confirmed with OK second; each pass taps the first item with
    // that text.
    for (const std::string& text : {std::string("& QUADCOLOR"), std::string("OK")}) {
        for (const ScreenItem& item : choices->Items()) {
            if (item.text != text)
                continue;
            const Rect area = choices->HitArea(item);
            game->PenDown(area.left + 3, area.top + 3);
            game->PenUp(area.left + 3, area.top + 3);
            break;
        }
    }
    EXPECT_EQ(game->Preferences().game_type, PushjewelPreferences::QUADCOLOR);
    EXPECT_FALSE(game->Preferences().game_in_progress);
    game->Shutdown();
    EXPECT_FALSE(PushjewelPreferences::Load(m_folder).game_in_progress);
}

TEST_F(PushjewelGameTest, AGameThatDoesNotStartWritesNothing) {
    // Start fails without this file, and from then on presses, ticks and Shutdown must leave the
    // folder alone.
    std::filesystem::remove(m_folder + "BMST.BIN");
    PushjewelGame game;
    EXPECT_FALSE(game.Start(m_folder));
    game.PenDown(100, 100);
    EXPECT_TRUE(game.Tick(30).IsEmpty());
    game.Shutdown();
    EXPECT_FALSE(std::filesystem::exists(PrefFilePath(m_folder, PREFERENCES_FILE)));
    EXPECT_FALSE(std::filesystem::exists(PrefFilePath(m_folder, SAVED_BOARD_FILE)));
}

TEST_F(PushjewelGameTest, ADamagedSavedGameStartsANewOne) {
    PushjewelPreferences preferences;
    preferences.game_in_progress = true;
    preferences.side_colours = {1, 1, 1, 1};
    preferences.next_colours = {1, 1, 1, 1};
    // The preferences claim a game in progress, but the one stored gem has colour 9, which makes
    // the board unusable.
    SaveGame(preferences, {{{1, 1}, 9}});
    auto game = StartGame();
    EXPECT_TRUE(game->Match().IsWaiting());
    // A new deal fills 61 of the 11 x 11 = 121 cells and leaves 60 empty; the saved board would
    // have left 120.
    EXPECT_EQ(game->Match().Board().EmptyCells().size(), 121u - 61u);
}

TEST_F(PushjewelGameTest, TapsBesideTheBoardOrOnAnInactivePositionChangeNothing) {
    auto game = StartGame();
    TickFor(*game, 600);
    const PushjewelBoard before = game->Match().Board();
    // Left of the picture, below it, and in its bottom right corner, past the last ring square.
    for (const Point& press : {Point{-5, 100}, Point{100, 400}, Point{319, 319}}) {
        game->PenDown(press.x, press.y);
        game->PenUp(press.x, press.y);
    }
    for (const PushjewelCell& cell : PushjewelBoard::RingCells())
        if (!game->Match().Board().IsActive(cell)) {
            Tap(*game, cell);
            break;
        }
    const int misses = game->Match().MissesLeft();
    TickFor(*game, 1000);
    EXPECT_EQ(game->Match().Board(), before);
    EXPECT_EQ(game->Match().MissesLeft(), misses);
}

TEST_F(PushjewelGameTest, AClearedSniperBoardEntersTheTopTenByFewestMoves) {
    PushjewelPreferences preferences;
    preferences.game_mode = PushjewelPreferences::SNIPER;
    preferences.game_in_progress = true;
    preferences.side_colours = {1, 1, 1, 1};
    preferences.next_colours = {1, 1, 1, 1};
    // With both kinds of effects off, a move or a change of screen is done within the 60 ms, two
    // ticks, waited below.
    preferences.gameplay_effects = PushjewelPreferences::EFFECTS_OFF;
    preferences.interface_effects = PushjewelPreferences::EFFECTS_OFF;
    preferences.last_player_name.Set("ADA");
    // Three gems at the right of row 1: a gem from the left ring stops in front of
    // them (they cannot move) and makes a group of four.
    SaveGame(preferences, {{{1, 9}, 1}, {{1, 10}, 1}, {{1, 11}, 1}});
    auto game = StartGame();
    ASSERT_TRUE(game->Match().IsWaiting());
    // Column 0 is the left ring. The gem has side colour 1 and stops at column 8, so columns 8 to
    // 11 form the group and the board is left empty.
    Tap(*game, {1, 0});
    TickFor(*game, 60);
    EXPECT_TRUE(game->Match().Board().IsEmpty());
    EXPECT_FALSE(game->Preferences().game_in_progress);

    // The game-over screen, then the name entry with the last player's name.
    game->PenDown(160, 160);
    game->PenUp(160, 160);
    TickFor(*game, 60);
    auto* name_entry = dynamic_cast<NameEntryScreen*>(game->CurrentScreen());
    ASSERT_NE(name_entry, nullptr);
    EXPECT_EQ(name_entry->Name(), "ADA");
    for (const ScreenItem& item : name_entry->Items()) {
        if (item.text != "OK")
            continue;
        const Rect area = name_entry->HitArea(item);
        game->PenDown(area.left + 4, area.top + 4);
        game->PenUp(area.left + 4, area.top + 4);
    }
    TickFor(*game, 60);
    EXPECT_EQ(game->CurrentScreen(), game->Menu());
    const TopTenTable table = TopTenTable::Load(
        m_folder, TopTenTable::PushjewelFileNumber(0, PushjewelPreferences::SNIPER, 3),
        TopTenTable::PUSHJEWEL_EMPTY_NAME);
    EXPECT_EQ(table.Entries()[0].name.Text(), "ADA");
    // In this mode the score entered is the number of moves, and one tap cleared the board.
    EXPECT_EQ(table.Entries()[0].score, 1);
}

} // namespace
} // namespace orvela
