/*
 * Passes the window's calls to the director while the game is started, and saves the state on
 * closing and on shutdown.
 */
#include "games/shell/ScreenGame.h"

#include "games/shell/ProgramRandom.h"

namespace orvela {

ScreenGame::ScreenGame(std::unique_ptr<GameRandom> random)
    : m_random(random ? std::move(random) : std::make_unique<ProgramRandom>()) {}

void ScreenGame::PenDown(int x, int y) {
    if (m_started)
        m_director.PenDown(x, y);
}

void ScreenGame::PenUp(int x, int y) {
    if (m_started)
        m_director.PenUp(x, y);
}

void ScreenGame::MenuButton() {
    // A press during a switch is dropped.
    if (m_started && !m_director.IsSwitching())
        OnMenuButton(m_director.Current());
}

Rect ScreenGame::Tick(int elapsed_ms) {
    if (m_started)
        m_director.Tick(elapsed_ms);
    return m_canvas.TakeRedrawn();
}

bool ScreenGame::CanClose() {
    if (!m_started)
        return true;
    if (!m_director.CanClose())
        return false;
    // The records are filled first, since SaveFiles writes them.
    StoreGame();
    SaveFiles();
    return true;
}

void ScreenGame::Shutdown() {
    if (!m_started)
        return;
    StoreGame();
    SaveFiles();
    // With this cleared, a second Shutdown returns without saving again.
    m_started = false;
}

} // namespace orvela
