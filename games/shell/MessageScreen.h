#pragma once
// A screen of centred lines that any tap ends: the game-over screen and the
// about page. The lines are asked for at every entry, so they can show the
// score of the moment.

#include "games/shell/ItemScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace orvela {

class MessageScreen : public ItemScreen {
public:
    struct Line {
        std::string text;
        ItemFont font = ItemFont::TEXT;
        int y = 0;
    };

    MessageScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                  std::function<std::vector<Line>()> lines, std::function<void()> tapped);

protected:
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int /*action*/) override {}
    void OnTapElsewhere(int /*x*/, int /*y*/) override;

private:
    std::function<std::vector<Line>()> m_lines;
    std::function<void()> m_tapped;
};

} // namespace orvela
