// The game window as a host, with a stand-in game: what it forwards, what it
// converts and how it treats a refused close.

#include "games/GameWindow.h"
#include "platform/headless/HeadlessWindow.h"
#include "tests/calculator/MainWindowFixture.h"
#include "toolkit/SkinButton.h"

namespace orvela {
namespace {

// Records what the window asks and answers as the test sets it.
struct StandInGame : Game {
    // Kept outside the game and reached by reference, so the calls, shutdown included, can still
    // be read after the window has destroyed the game.
    struct Log {
        std::vector<std::string> calls;
        Rect next_redrawn;
        bool can_close = true;
        int close_questions = 0;
    };
    StandInGame(Log& log, bool retries) : log(log), retries(retries) {}

    bool Start(const std::string& folder) override {
        log.calls.push_back("start " + folder);
        canvas.Fill(0x001F);
        return true;
    }
    void PenDown(int x, int y) override {
        log.calls.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    }
    void PenUp(int x, int y) override {
        log.calls.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    }
    void MenuButton() override { log.calls.push_back("menu"); }
    Rect Tick(int) override {
        // Hands the rectangle out once and clears it, so a redraw set by a test is reported by a
        // single tick.
        const Rect redrawn = log.next_redrawn;
        log.next_redrawn = {};
        return redrawn;
    }
    bool CanClose() override {
        ++log.close_questions;
        return log.can_close;
    }
    void Shutdown() override { log.calls.push_back("shutdown"); }
    const GameCanvas& Canvas() const override { return canvas; }
    bool RetriesRefusedClose() const override { return retries; }

    Log& log;
    bool retries;
    GameCanvas canvas;
};

class GameHostTest : public testing::MainWindowFixture {
protected:
    GameWindow& OpenHost(bool retries) {
        Open();
        auto game = std::make_unique<StandInGame>(m_log, retries);
        // The window takes ownership in the next step; this plain pointer lets a test draw on the
        // canvas and is valid only while m_host holds the window.
        m_game = game.get();
        m_host = std::make_unique<GameWindow>("GameWindow", "GameWindow/NoteOrbzap", "Games/Test/",
                                              std::move(game));
        EXPECT_TRUE(m_host->Create());
        m_host->ShowPanel();
        Tick();
        return *m_host;
    }
    void Tick() { m_platform.AdvanceTime(SkinnedWindow::TIMER_INTERVAL_MS); }
    std::uint32_t Shown(int x, int y) const {
        const Point origin = m_host->GameOrigin();
        return static_cast<const HeadlessWindow*>(m_host->Native())
            ->Pixel(origin.x + x, origin.y + y);
    }
    void TearDown() override {
        // Destroys the window while the base fixture still stands and m_log is alive to take the
        // game's shutdown entry.
        m_host.reset();
        MainWindowFixture::TearDown();
    }

    StandInGame::Log m_log;
    StandInGame* m_game = nullptr;
    std::unique_ptr<GameWindow> m_host;
};

TEST_F(GameHostTest, ForwardsPenAndMenuInGameCoordinatesAndShutsTheGameDownOnce) {
    GameWindow& host = OpenHost(false);
    const Point origin = host.GameOrigin();
    ASSERT_GT(origin.y, 0) << "the game lies below the caption";
    m_platform.MouseDown(*host.Native(), Point{origin.x + 10, origin.y + 20});
    // The release lies far below the press and must still arrive, with its coordinates unclamped.
    m_platform.MouseUp(*host.Native(), Point{origin.x + 15, origin.y + 400});
    m_platform.MouseDown(*host.Native(), Point{origin.x + 10, origin.y - 1}); // the caption
    m_platform.MouseUp(*host.Native(), Point{origin.x + 10, origin.y - 1});
    // A click that names no control must not reach the game as a menu press.
    host.OnControlClicked(nullptr);
    EXPECT_EQ(m_log.calls,
              (std::vector<std::string>{"start Games/Test/", "down 10,20", "up 15,400"}));
    m_log.calls.clear();
    // Closing the calculator and then destroying the window are two chances to shut down; the log
    // must show one.
    host.OnCalculatorClosing();
    m_host.reset();
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"shutdown"});
}

TEST_F(GameHostTest, ConvertsOnlyTheRedrawnPart) {
    OpenHost(false);
    EXPECT_EQ(Shown(100, 100), 0x0000FFu) << "the whole canvas at the start";
    // Turns the whole canvas from blue to red but reports only 10 to 19 in each direction, so a
    // pixel at 25 must keep the old blue.
    m_game->canvas.Fill(0xF800);
    m_log.next_redrawn = Rect{10, 10, 20, 20};
    Tick();
    EXPECT_EQ(Shown(15, 15), 0xFF0000u);
    EXPECT_EQ(Shown(25, 25), 0x0000FFu) << "outside the redrawn part";
}

TEST_F(GameHostTest, ARefusedCloseIsRetriedAtEveryTickOnlyWhenTheGameAsksForIt) {
    for (bool retries : {true, false}) {
        SCOPED_TRACE(retries ? "deferring" : "ignoring");
        m_log = {};
        GameWindow& host = OpenHost(retries);
        m_log.can_close = false;
        host.OnControlClicked(host.CloseButton());
        Tick();
        Tick();
        EXPECT_TRUE(host.IsOpened());
        m_log.can_close = true;
        Tick();
        EXPECT_EQ(host.IsOpened(), !retries);
        // A retrying game is asked at the click, at two refused ticks and at the tick that agrees:
        // 1 + 2 + 1 = 4. Otherwise the click is the only question.
        EXPECT_EQ(m_log.close_questions, retries ? 4 : 1);
        // Ends this round's game before the next round clears the log it writes to.
        m_host.reset();
    }
}

} // namespace
} // namespace orvela
