#pragma once
// The game's main menu: a title and the items of the moment ("CONTINUE" only
// while a game can be continued), centred one below the other on plates.

#include "games/shell/ItemScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace orvela {

class MenuScreen : public ItemScreen {
public:
    struct Entry {
        std::string text;
        int action = 0;
    };
    struct Layout {
        std::string title; // drawn above the items; empty for none
        int title_y = 24;
        int spacing = 36; // between the items' centres
        int centre_y = 176;
    };

    MenuScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random, Layout layout,
               std::function<std::vector<Entry>()> entries, std::function<void(int)> chosen);

protected:
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int action) override { m_chosen(action); }

private:
    Layout m_layout;
    std::function<std::vector<Entry>()> m_entries;
    std::function<void(int)> m_chosen;
};

} // namespace orvela
