#pragma once
// Keeps which screen of a game is current and switches between them: the
// current screen plays its leaving animation first, then the next one enters.

#include "games/shell/GameScreen.h"

namespace orvela {

class ScreenDirector {
public:
    GameScreen* Current() const { return m_current; }
    // The current screen leaves, then next enters (at once when none is current).
    void SwitchTo(GameScreen& next);
    // Enters next without waiting for the current screen's leaving.
    void SwitchNow(GameScreen& next);
    bool IsSwitching() const { return m_next != nullptr; }

    void Tick(int elapsed_ms);
    void PenDown(int x, int y);
    void PenUp(int x, int y);
    void MenuButton();
    bool CanClose() const { return !m_current || m_current->CanClose(); }

private:
    GameScreen* m_current = nullptr;
    GameScreen* m_next = nullptr;
};

} // namespace orvela
