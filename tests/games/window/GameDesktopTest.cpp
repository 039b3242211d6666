// Pushjewel in the installed OrvelaCalc on a private X server with openbox:
// Ctrl+G opens it with a board of the installed pictures, a tap on the ring
// plays a gem, closing the calculator writes the preferences and the board,
// and the next start continues the game.

// GoogleTest and the project's headers come before Xlib (see the fixture).
#include <gtest/gtest.h>

#include "games/records/GameFiles.h"
#include "games/records/PushjewelPreferences.h"
#include "storage/SkinConfig.h"
#include "tests/calculator/CalculatorDesktopFixture.h"

#include <set>

namespace orvela {
namespace {

using namespace std::chrono_literals;
using namespace orvela::testing;
namespace fs = std::filesystem;

const std::string GAME_FOLDER = "Games/Pushjewel/";
using Board = std::array<std::uint8_t, PUSHJEWEL_SAVED_BOARD_SIZE>;

std::size_t CellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * 11 + column - 1);
}

class GameDesktopTest : public CalculatorDesktopFixture {
protected:
    void SetUp() override {
        CalculatorDesktopFixture::SetUp();
        ASSERT_TRUE(m_skin.Load("skins/default/Config.xml"));
        fs::create_directories(GAME_FOLDER);
        for (const auto& entry : fs::directory_iterator(fs::path(INSTALL) / GAME_FOLDER))
            if (entry.path().extension() == ".BIN")
                fs::copy_file(entry.path(), fs::path(GAME_FOLDER) / entry.path().filename());
    }
    // Presses and lifts the pointer on the middle of a cell of the board.
    void TapCell(const std::string& window, int row, int column) {
        const ScreenRect frame = Geometry(std::stoul(window));
        auto start = [](int index) { return index == 0 ? 5 : index == 12 ? 294 : index * 23 + 11; };
        MovePointer(
            frame.x + m_skin.GetInt("Calculator/GameWindow/GamePos", "x", 0) + start(column) + 11,
            frame.y + m_skin.GetInt("Calculator/GameWindow/GamePos", "y", 0) + start(row) + 11);
        XSession::Run({"xdotool", "click", "1"});
    }
    static Board SavedBoard() {
        Board board{};
        EXPECT_TRUE(LoadPrefFile(GAME_FOLDER, SAVED_BOARD_FILE, board));
        return board;
    }
    void CloseCalculator(const std::string& main_window) {
        Xdotool({"windowactivate", "--sync", main_window});
        Xdotool({"key", "alt+F4"});
        ASSERT_EQ(WaitForExit(), 0);
    }

    SkinConfig m_skin;
};

TEST_F(GameDesktopTest, CtrlGOpensTheBoardATapPlaysAGemAndTheGameContinuesAfterARestart) {
    // A game in progress: three ruby gems at the right of row 1 and two
    // emeralds; every side offers ruby.
    PushjewelPreferences preferences;
    preferences.game_in_progress = true;
    preferences.side_colours = {1, 1, 1, 1};
    preferences.next_colours = {1, 1, 1, 1};
    preferences.misses_left = 5;
    preferences.reserve = 5;
    ASSERT_TRUE(preferences.Save(GAME_FOLDER));
    Board board{};
    for (int column : {9, 10, 11})
        board[CellIndex(1, column)] = 1;
    board[CellIndex(6, 6)] = 2;
    board[CellIndex(8, 3)] = 2;
    ASSERT_TRUE(SavePrefFile(GAME_FOLDER, SAVED_BOARD_FILE, board));

    const std::string main_window = StartCalculator();
    ASSERT_FALSE(main_window.empty());
    Xdotool({"key", "ctrl+g"});
    const std::string game = VisibleWindowNamed("^GameWindow2$");
    ASSERT_FALSE(game.empty());
    std::this_thread::sleep_for(1s); // the ring fades in
    const WindowPicture picture = Capture(std::stoul(game));
    std::set<unsigned long> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GT(colours.size(), 200u) << "a board of real pictures";

    // From the left of row 1 the gem stops in front of the three and the four go.
    TapCell(game, 1, 0);
    std::this_thread::sleep_for(2s);
    EXPECT_GT(DifferingShare(picture, Capture(std::stoul(game))), 0.0);
    CloseCalculator(main_window);

    const Board played = SavedBoard();
    // The rubies are gone (new emeralds may have dropped anywhere).
    EXPECT_EQ(std::count(played.begin(), played.end(), 1), 0);
    EXPECT_EQ(played[CellIndex(6, 6)], 2);
    const PushjewelPreferences after = PushjewelPreferences::Load(GAME_FOLDER);
    EXPECT_TRUE(after.game_in_progress);
    EXPECT_GT(after.score, 0);

    // The window comes back with the calculator and goes on with that board.
    const std::string reopened_main = StartCalculator();
    ASSERT_FALSE(reopened_main.empty());
    ASSERT_FALSE(VisibleWindowNamed("^GameWindow2$").empty());
    std::this_thread::sleep_for(500ms);
    CloseCalculator(reopened_main);
    EXPECT_EQ(SavedBoard(), played);
    EXPECT_EQ(PushjewelPreferences::Load(GAME_FOLDER).score, after.score);
}

TEST_F(GameDesktopTest, CtrlBOpensOrbzapAndATapAboveTheLauncherFiresABubbleThatLands) {
    const std::string orbzap = "Games/Orbzap/";
    fs::create_directories(orbzap);
    for (const auto& entry : fs::directory_iterator(fs::path(INSTALL) / orbzap))
        if (entry.path().extension() == ".BIN")
            fs::copy_file(entry.path(), fs::path(orbzap) / entry.path().filename());

    const std::string main_window = StartCalculator();
    ASSERT_FALSE(main_window.empty());
    Xdotool({"key", "ctrl+b"});
    const std::string game = VisibleWindowNamed("^GameWindow$");
    ASSERT_FALSE(game.empty());
    std::this_thread::sleep_for(1s);
    const WindowPicture before = Capture(std::stoul(game));
    std::set<unsigned long> colours(before.pixels.begin(), before.pixels.end());
    EXPECT_GT(colours.size(), 200u) << "a field of real pictures";

    // Straight up: the bubble lands under the field, left of the launcher's column.
    const ScreenRect frame = Geometry(std::stoul(game));
    MovePointer(frame.x + m_skin.GetInt("Calculator/GameWindow/GamePos", "x", 0) + 160,
                frame.y + m_skin.GetInt("Calculator/GameWindow/GamePos", "y", 0) + 60);
    XSession::Run({"xdotool", "click", "1"});
    std::this_thread::sleep_for(3s);
    EXPECT_GT(DifferingShare(before, Capture(std::stoul(game))), 0.0);
    CloseCalculator(main_window);

    std::array<std::uint8_t, 198> board{};
    ASSERT_TRUE(LoadPrefFile(orbzap, SAVED_BOARD_FILE, board));
    // Seven rows were dealt; the shot added a bubble below them or burst some.
    EXPECT_GT(
        std::count_if(board.begin(), board.end(), [](std::uint8_t cell) { return cell != 0; }), 0);
    EXPECT_TRUE(fs::exists(PrefFilePath(orbzap, PREFERENCES_FILE)));
}

} // namespace
} // namespace orvela
