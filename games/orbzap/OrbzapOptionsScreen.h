#pragma once
// Orbzap's options: three lines that change when tapped (SLIPPY or STICKY
// bubbles, AUTOSAVE, FLY BUBBLES), the six bubble colours whose looks change
// in turn when tapped, and the confirm and cancel icons. Confirm stores the
// choices; cancel (or the menu button) discards them.

#include "games/records/OrbzapPreferences.h"
#include "games/shell/ItemScreen.h"

#include <array>
#include <functional>

namespace orvela {

class OrbzapOptionsScreen : public ItemScreen {
public:
    // confirmed() after the choices were stored; left() after cancel.
    OrbzapOptionsScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                        OrbzapPreferences& preferences, std::function<void()> confirmed,
                        std::function<void()> left);

    void MenuButton() override { m_left(); }

protected:
    void Enter() override;
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int action) override;

private:
    enum Action { BEHAVIOUR, AUTOSAVE, FLY_BUBBLES, CONFIRM, CANCEL, FIRST_BUBBLE };

    OrbzapPreferences& m_preferences;
    std::function<void()> m_confirmed;
    std::function<void()> m_left;
    bool m_slippy = true;
    bool m_autosave = false;
    bool m_fly_bubbles = true;
    std::array<std::uint8_t, 6> m_looks{};
};

} // namespace orvela
