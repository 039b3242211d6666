/*
 * Shows lines of text over an optional panel, which is added first so that it lies behind them.
 */
#include "games/shell/MessageScreen.h"

#include "storage/PictureBank.h"

namespace orvela {

MessageScreen::MessageScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                             std::function<std::vector<Line>()> lines, std::function<void()> tapped)
    : ItemScreen(canvas, look, random), m_lines(std::move(lines)), m_tapped(std::move(tapped)) {}

void MessageScreen::Build(std::vector<ScreenItem>& items) {
    if (const BankPicture* panel =
            Look().bank ? Look().bank->Picture(Look().panel_picture) : nullptr)
        items.push_back(Picture(Look().panel_picture, (GameCanvas::SIZE - panel->width) / 2,
                                (GameCanvas::SIZE - panel->height) / 2));
    for (const Line& line : m_lines())
        items.push_back(
            Text(line.font, line.text, GameCanvas::SIZE / 2, line.y, TextAlign::CENTRE));
}

// The items carry no action, so a press never catches on one and each tap ends up here. A tap
// during the leaving phase is ignored, so it cannot report twice.
void MessageScreen::OnTapElsewhere(int /*x*/, int /*y*/) {
    if (State() != LEAVING)
        m_tapped();
}

} // namespace orvela
