/*
 * Gives a control its plain-rectangle input behaviour: a press is remembered only when it lands on
 * the visible rectangle, and a release without that remembered press is refused.
 */
#include "skin/StageControl.h"

namespace orvela {

bool StageControl::Contains(int x, int y) const {
    return x >= X() && x < X() + Width() && y >= Y() && y < Y() + Height();
}

bool StageControl::HitHover(int x, int y, bool) {
    return IsVisible() && Contains(x, y);
}

bool StageControl::MouseDown(int x, int y) {
    // Drops a click left over from an earlier press.
    m_clicked = false;
    m_pressed = IsVisible() && Contains(x, y);
    return m_pressed;
}

bool StageControl::MouseUp(int x, int y) {
    if (!m_pressed)
        return false;
    m_pressed = false;
    m_clicked = true;
    return HitHover(x, y, false);
}

bool StageControl::OnKey(int, int) {
    return false;
}

void StageControl::OnChar(int, int) {}

void StageControl::SetFocusState(bool on) {
    m_focused = on;
}

} // namespace orvela
