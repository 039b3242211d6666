#pragma once
// Pushjewel's options: the gameplay level (EASYRIDE or NORMAL), AUTOSAVE and
// the look of each gem colour. A tap on a gem shows its next look at once; OK
// keeps the level and AUTOSAVE, any other way out restores the looks the gems
// had when the screen opened.

#include "games/records/PushjewelPreferences.h"
#include "games/shell/ItemScreen.h"

#include <array>
#include <functional>

namespace orvela {

class PushjewelOptionsScreen : public ItemScreen {
public:
    // confirmed(level_changed) after OK; left() after CANCEL or the menu button.
    PushjewelOptionsScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                           PushjewelPreferences& preferences, std::function<void(bool)> confirmed,
                           std::function<void()> left);

    void MenuButton() override { Cancel(); }

protected:
    void Enter() override;
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int action) override;

private:
    enum Action { EASYRIDE, NORMAL, AUTOSAVE, CONFIRM, CANCEL, FIRST_GEM };
    void Cancel();

    PushjewelPreferences& m_preferences;
    std::function<void(bool)> m_confirmed;
    std::function<void()> m_left;
    std::array<std::uint8_t, 6> m_looks_on_entry{};
    int m_level = PushjewelPreferences::EASYRIDE;
    bool m_autosave = false;
};

} // namespace orvela
