#include "games/GameWindow.h"
#include "games/pushjewel/PushjewelGame.h"
#include "games/pushjewel/PushjewelGeometry.h"
#include "games/records/GameFiles.h"
#include "platform/headless/HeadlessWindow.h"
#include "toolkit/SkinButton.h"
#include "tests/calculator/MainWindowFixture.h"

#include <filesystem>

namespace orvela {
namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_FOLDER = "Games/Pushjewel/";

class GameWindowTest : public testing::MainWindowFixture {
protected:
    // The installed pictures, in a game folder of the test's own.
    void InstallPictures() {
        fs::create_directories(GAME_FOLDER);
        for (const auto& entry : fs::directory_iterator(fs::path(ORVELA_INSTALL_DIR) / GAME_FOLDER))
            if (entry.path().extension() == ".BIN")
                fs::copy_file(entry.path(), fs::path(GAME_FOLDER) / entry.path().filename());
    }
    GameWindow* OpenPushjewel() {
        m_platform.KeyDown('G', MODIFIER_CONTROL);
        return dynamic_cast<GameWindow*>(m_window->Panel(PanelKind::Pushjewel));
    }
    static PushjewelGame& GameOf(GameWindow& window) {
        return dynamic_cast<PushjewelGame&>(window.GetGame());
    }
    void TickFor(int milliseconds) {
        for (int time = 0; time < milliseconds; time += SkinnedWindow::TIMER_INTERVAL_MS)
            m_platform.AdvanceTime(SkinnedWindow::TIMER_INTERVAL_MS);
    }
    void TapCell(GameWindow& window, PushjewelCell cell) {
        const Rect square = pushjewel_geometry::Square(cell);
        const Point origin = window.GameOrigin();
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
    const PushjewelCell gem =
        game.Match().Board().CellsOfColour(game.Match().Board().PresentColours().front()).front();
    const Rect square = pushjewel_geometry::Square(gem);
    const Point centre{square.left + 11, square.top + 11};
    const auto* native = static_cast<const HeadlessWindow*>(window->Native());
    EXPECT_EQ(native->Pixel(origin.x + centre.x, origin.y + centre.y),
              GameCanvas::ToRgb888(game.Canvas().Pixel(centre.x, centre.y)));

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
    ASSERT_TRUE(game.PlayScreen()->IsMoving());
    window->OnControlClicked(window->CloseButton());
    TickFor(3000);
    EXPECT_TRUE(window->IsOpened()) << "the click is not kept for later";
    window->OnControlClicked(window->CloseButton());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(fs::exists(PrefFilePath(GAME_FOLDER, SAVED_BOARD_FILE)));
}

TEST_F(GameWindowTest, WithoutItsPicturesTheGameDoesNotStartAndWritesNothing) {
    Open();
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
