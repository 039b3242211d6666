/*
 * Plays the two real games inside the calculator's main window on the headless platform. A test
 * copies the installed pictures before opening the panel, since the game needs them to start, then
 * sends keys, clicks and timer ticks through the platform and inspects the match behind the
 * window. Closing goes either through the window's close button or the whole calculator, and the
 * files left in the game folder show what was saved.
 */
#include "games/GameWindow.h"
#include "games/orbzap/OrbzapGame.h"
#include "games/pushjewel/PushjewelGame.h"
#include "games/pushjewel/PushjewelGeometry.h"
#include "games/records/GameFiles.h"
#include "platform/headless/HeadlessWindow.h"
#include "tests/calculator/MainWindowFixture.h"
#include "toolkit/SkinButton.h"

#include <filesystem>

namespace orvela {
namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_FOLDER = "Games/Pushjewel/";
constexpr const char* ORBZAP_FOLDER = "Games/Orbzap/";

class GameWindowTest : public testing::MainWindowFixture {
protected:
    // The installed pictures, in a game folder of the test's own.
    static void InstallPictures(const std::string& folder = GAME_FOLDER) {
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(fs::path(ORVELA_INSTALL_DIR) / folder))
            if (entry.path().extension() == ".BIN")
                fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
    }
    GameWindow* OpenPushjewel() {
        m_platform.KeyDown('G', MODIFIER_CONTROL);
        return dynamic_cast<GameWindow*>(m_window->Panel(PanelKind::Pushjewel));
    }
    static PushjewelGame& GameOf(GameWindow& window) {
        return dynamic_cast<PushjewelGame&>(window.GetGame());
    }
    void TickFor(int milliseconds) {
        // Advances in whole timer intervals and rounds up, so the time asked for is reached or
        // passed by less than one interval.
        for (int time = 0; time < milliseconds; time += SkinnedWindow::TIMER_INTERVAL_MS)
            m_platform.AdvanceTime(SkinnedWindow::TIMER_INTERVAL_MS);
    }
    void TapCell(GameWindow& window, PushjewelCell cell) {
        const Rect square = pushjewel_geometry::Square(cell);
        const Point origin = window.GameOrigin();
        // Squares are 23 pixels wide, so 11 in from the left and top is the middle.
        m_platform.Click(*window.Native(),
                         Point{origin.x + square.left + 11, origin.y + square.top + 11});
    }
};

TEST_F(GameWindowTest, PushjewelOpensWithItsBoardPlaysATapAndContinuesAfterARestart) {
    InstallPictures();
    Open();
    GameWindow* window = OpenPushjewel();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsGameStarted());
    PushjewelGame& game = GameOf(*window);
    EXPECT_EQ(game.CurrentScreen(), game.PlayScreen());
    TickFor(900);

    // The shown picture is the game's canvas, converted.
    const Point origin = window->GameOrigin();
    // Takes a cell from the colours actually on the board, so the compared pixel lies on a gem
    // whatever the random deal.
    const PushjewelCell gem =
        game.Match().Board().CellsOfColour(game.Match().Board().PresentColours().front()).front();
    const Rect square = pushjewel_geometry::Square(gem);
    const Point centre{square.left + 11, square.top + 11};
    const auto* native = static_cast<const HeadlessWindow*>(window->Native());
    EXPECT_EQ(native->Pixel(origin.x + centre.x, origin.y + centre.y),
              GameCanvas::ToRgb888(game.Canvas().Pixel(centre.x, centre.y)));

    // A copy: the match changes its board at the tap itself, before a single tick has passed.
    const PushjewelBoard before = game.Match().Board();
    TapCell(*window, game.Match().Board().ActiveRingCells().front());
    EXPECT_NE(game.Match().Board(), before);
    TickFor(3000);
    const PushjewelBoard played = game.Match().Board();

    PostClose();
    EXPECT_TRUE(fs::exists(PrefFilePath(GAME_FOLDER, PREFERENCES_FILE)));
    EXPECT_TRUE(fs::exists(PrefFilePath(GAME_FOLDER, SAVED_BOARD_FILE)));
    Restart();
    GameWindow* reopened = dynamic_cast<GameWindow*>(m_window->Panel(PanelKind::Pushjewel));
    // The restart may have brought the panel back already; the shortcut is used only if it has
    // not.
    if (!reopened)
        reopened = OpenPushjewel();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(GameOf(*reopened).Match().Board(), played);
}

TEST_F(GameWindowTest, PushjewelIgnoresItsCloseButtonDuringAMove) {
    InstallPictures();
    Open();
    GameWindow* window = OpenPushjewel();
    ASSERT_NE(window, nullptr);
    TickFor(900);
    PushjewelGame& game = GameOf(*window);
    TapCell(*window, game.Match().Board().ActiveRingCells().front());
    // No tick has passed since the tap, so the close below falls inside the move.
    ASSERT_TRUE(game.PlayScreen()->IsMoving());
    window->OnControlClicked(window->CloseButton());
    TickFor(3000);
    EXPECT_TRUE(window->IsOpened()) << "the click is not kept for later";
    // A fresh click after the move closes at once, without waiting for a tick.
    window->OnControlClicked(window->CloseButton());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(fs::exists(PrefFilePath(GAME_FOLDER, SAVED_BOARD_FILE)));
}

TEST_F(GameWindowTest, OrbzapOpensWithItsFieldFiresATapAndKeepsTheCloseForAfterTheShot) {
    InstallPictures(ORBZAP_FOLDER);
    Open();
    m_platform.KeyDown('B', MODIFIER_CONTROL);
    auto* window = dynamic_cast<GameWindow*>(m_window->Panel(PanelKind::Orbzap));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsGameStarted());
    auto& game = dynamic_cast<OrbzapGame&>(window->GetGame());
    TickFor(900);
    ASSERT_TRUE(game.Match().IsAiming());

    const Point origin = window->GameOrigin();
    m_platform.Click(*window->Native(), Point{origin.x + 160, origin.y + 60});
    ASSERT_TRUE(game.PlayScreen()->IsBusy()) << "the bubble flies";
    window->OnControlClicked(window->CloseButton());
    EXPECT_TRUE(window->IsOpened()) << "kept until the shot is over";
    // Goes tick by tick to stop right where the shot ends, before the window asks about closing
    // again; 300 ticks bound the loop should the shot never end.
    for (int tick = 0; tick < 300 && game.PlayScreen()->IsBusy(); ++tick)
        TickFor(SkinnedWindow::TIMER_INTERVAL_MS);
    ASSERT_FALSE(game.PlayScreen()->IsBusy());
    EXPECT_TRUE(window->IsOpened());
    // Taken before the next tick closes the window, to compare with the file written by then.
    const auto expected = game.Match().SavedState().Board();
    TickFor(SkinnedWindow::TIMER_INTERVAL_MS); // asks again, and the game agrees
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(fs::exists(PrefFilePath(ORBZAP_FOLDER, PREFERENCES_FILE)));
    std::array<std::uint8_t, OrbzapGameState::SAVED_BOARD_SIZE> board{};
    ASSERT_TRUE(LoadPrefFile(ORBZAP_FOLDER, SAVED_BOARD_FILE, board));
    EXPECT_EQ(board, expected);
}

TEST_F(GameWindowTest, WithoutItsPicturesTheGameDoesNotStartAndWritesNothing) {
    Open();
    // No pictures were installed, yet the panel itself still opens; just the game inside stays
    // unstarted, and the tap and ticks below must pass without effect.
    GameWindow* window = OpenPushjewel();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsGameStarted());
    TapCell(*window, {0, 3});
    TickFor(300);
    PostClose();
    EXPECT_FALSE(fs::exists(PrefFilePath(GAME_FOLDER, PREFERENCES_FILE)));
}

} // namespace
} // namespace orvela
