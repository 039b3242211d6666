/*
 * Holds the current screen and a pending one; SwitchTo starts the leaving, and Tick makes the
 * change once the current screen has left.
 */
#include "games/shell/ScreenDirector.h"

namespace orvela {

void ScreenDirector::SwitchTo(GameScreen& next) {
    if (!m_current) {
        SwitchNow(next);
        return;
    }
    // A further request during the leaving replaces the target without starting the leaving again.
    if (!m_next)
        m_current->BeginLeaving();
    m_next = &next;
}

void ScreenDirector::SwitchNow(GameScreen& next) {
    // Cleared before Activate, so a switch requested from within it is kept.
    m_next = nullptr;
    m_current = &next;
    m_current->Activate();
}

void ScreenDirector::Tick(int elapsed_ms) {
    if (!m_current)
        return;
    m_current->Tick(elapsed_ms);
    if (m_next && m_current->HasLeft())
        SwitchNow(*m_next);
}

// Input goes only to a screen that is not on its way out.
void ScreenDirector::PenDown(int x, int y) {
    if (m_current && !m_next)
        m_current->PenDown(x, y);
}

void ScreenDirector::PenUp(int x, int y) {
    if (m_current && !m_next)
        m_current->PenUp(x, y);
}

void ScreenDirector::MenuButton() {
    if (m_current && !m_next)
        m_current->MenuButton();
}

} // namespace orvela
