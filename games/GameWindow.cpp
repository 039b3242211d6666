/*
 * Hosts a Game in a skinned window, copying its canvas part by part into a picture and passing on
 * pen, button and timer events. CreateElements builds the picture and starts the game; from then
 * on OnTimerTick runs it and hands the rectangle it returns to ShowCanvas. The event handlers
 * reach the game only after a successful start, so a missing or failed game leaves a plain window.
 * Closing and destruction share m_shut_down, which ends the ticking and lets the shutdown run
 * once.
 */
#include "games/GameWindow.h"

#include "platform/PixelView.h"
#include "skin/ClpImage.h"
#include "storage/SkinConfig.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"

#include <algorithm>

namespace orvela {

namespace {

constexpr const char* GAME_POSITION_NODE = "GameWindow/GamePos";
constexpr const char* MENU_BUTTON_NODE = "GameWindow/Bt_Menu";

} // namespace

GameWindow::GameWindow(std::string skin_name, std::string note_path, std::string picture_folder,
                       std::string file_folder, std::unique_ptr<Game> game)
    : SideWindow(std::move(skin_name)), m_note_path(std::move(note_path)),
      m_picture_folder(std::move(picture_folder)), m_file_folder(std::move(file_folder)),
      m_game(std::move(game)) {}

GameWindow::GameWindow(std::string skin_name, std::string note_path, std::string folder,
                       std::unique_ptr<Game> game)
    : GameWindow(std::move(skin_name), std::move(note_path), folder, folder, std::move(game)) {}

GameWindow::~GameWindow() {
    ShutdownOnce();
}

void GameWindow::CreateElements() {
    m_origin = Point{SkinInt(GAME_POSITION_NODE, "x", 0), SkinInt(GAME_POSITION_NODE, "y", 0)};
    m_screen.Create(GameCanvas::SIZE, GameCanvas::SIZE, 0);
    auto picture = std::make_unique<ClpImage>();
    picture->AddFrame(m_screen);
    picture->SetPosition(m_origin.x, m_origin.y, SkinInt(GAME_POSITION_NODE, "z", 0));
    AddSprite(std::move(picture));
    m_menu_button = AddButton(*this, MENU_BUTTON_NODE);
    if (auto note = SkinElement(m_note_path, this, false))
        AddSprite(std::move(note));
    // Start is not reached without a game, so m_started also proves that m_game is set.
    m_started = m_game && m_game->Start(m_picture_folder, m_file_folder);
    if (m_started) {
        // A tick of no time comes before the first copy; the whole canvas is then shown, whatever
        // part Tick reports.
        m_game->Tick(0);
        ShowCanvas(GameCanvas::Screen());
    }
}

void GameWindow::ShowCanvas(const Rect& area) {
    // Clipping keeps the row pointers below inside the canvas, and an empty result ends here
    // without a repaint.
    const Rect part = area.Intersected(GameCanvas::Screen());
    if (part.IsEmpty())
        return;
    const GameCanvas& canvas = m_game->Canvas();
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint16_t* source = canvas.Row(y) + part.left;
        std::uint8_t* target = m_screen.PixelRow(y) + static_cast<std::ptrdiff_t>(part.left) * 3;
        for (int x = part.left; x < part.right; ++x, target += 3)
            StoreColour(target, GameCanvas::ToRgb888(*source++));
    }
    Invalidate(Rect{part.left + m_origin.x, part.top + m_origin.y, part.right + m_origin.x,
                    part.bottom + m_origin.y});
}

void GameWindow::OnTimerTick(int elapsed_ms) {
    if (m_started && !m_shut_down) {
        // A refused close is asked again before the game moves on.
        if (m_close_pending && m_game->CanClose()) {
            m_close_pending = false;
            CloseWindow();
            return;
        }
        // After a rest (hidden, or a busy desktop) the game goes on from where it
        // stood rather than jumping ahead.
        ShowCanvas(m_game->Tick(std::min(elapsed_ms, LONGEST_STEP_MS)));
    }
    SideWindow::OnTimerTick(elapsed_ms);
}

int GameWindow::MillisecondsToNextTick() const {
    const bool playing = m_started && !m_shut_down && Native() && Native()->IsVisible();
    // A refused close keeps the ticks coming even while the window is hidden, because only
    // OnTimerTick asks the game again.
    if (playing || m_close_pending)
        return 0;
    return SideWindow::MillisecondsToNextTick();
}

void GameWindow::OnLButtonDown(int x, int y) {
    // Above the game the window is dragged as usual.
    if (!m_started || y < m_origin.y) {
        SideWindow::OnLButtonDown(x, y);
        return;
    }
    if (DispatchMouseDown(x, y))
        return;
    // Set only for a press the game receives, so that its release is handled here and other
    // releases go to the base class.
    m_pen_down = true;
    CaptureMouse();
    m_game->PenDown(x - m_origin.x, y - m_origin.y);
}

void GameWindow::OnLButtonUp(int x, int y) {
    if (!m_pen_down) {
        SideWindow::OnLButtonUp(x, y);
        return;
    }
    m_pen_down = false;
    ReleaseMouse();
    if (y >= m_origin.y)
        m_game->PenUp(x - m_origin.x, y - m_origin.y);
}

void GameWindow::OnControlClicked(StageControl* control) {
    if (control && control == m_menu_button) {
        if (m_started)
            m_game->MenuButton();
        return;
    }
    // A refused close stops here and does not reach the base class. It is remembered only if the
    // game wants retries; otherwise the user has to click again.
    if (control && control == CloseButton() && m_started && !m_game->CanClose()) {
        if (m_game->RetriesRefusedClose())
            m_close_pending = true;
        return;
    }
    SideWindow::OnControlClicked(control);
}

void GameWindow::OnCalculatorClosing() {
    ShutdownOnce();
}

void GameWindow::ShutdownOnce() {
    if (m_shut_down)
        return;
    // Set before the game is told, so a second call, say from the destructor after
    // OnCalculatorClosing, does nothing.
    m_shut_down = true;
    // A game that did not start has nothing of its own to write; writing would
    // replace a saved game with defaults.
    if (m_started)
        m_game->Shutdown();
}

} // namespace orvela
