#pragma once
// A picture element that takes input on a SpriteStage: hit testing with hover and
// pressed looks, mouse press and release, keys and characters when focused. The
// stage dispatches to it and keeps its pressed, clicked and hover-reported flags;
// only the control itself sets or clears its focused flag. The base behaviour is a
// plain rectangle that accepts presses; buttons and fields override it.

#include "skin/ClpImage.h"

#include <string>

namespace orvela {

class StageControl : public ClpImage {
public:
    // True when (x, y) is on the control; the control shows its hover or pressed look.
    virtual bool HitHover(int x, int y, bool button_held);
    // True when the control takes the press.
    virtual bool MouseDown(int x, int y);
    // True when the release is on the control.
    virtual bool MouseUp(int x, int y);
    // True when the key was handled. Modifiers: shift 1, control 2, alt 4.
    virtual bool OnKey(int key_code, int modifiers);
    virtual void OnChar(int character, int modifiers);
    virtual void SetFocusState(bool on);

    // Whether (x, y) lies in the picture's rectangle, right and bottom exclusive.
    bool Contains(int x, int y) const;

    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }
    bool IsFocused() const { return m_focused; }
    bool IsClicked() const { return m_clicked; }
    void SetClicked(bool clicked) { m_clicked = clicked; }
    bool IsHoverReported() const { return m_hover_reported; }
    void SetHoverReported(bool reported) { m_hover_reported = reported; }
    const std::string& ToolTip() const { return m_tool_tip; }
    void SetToolTip(std::string text) { m_tool_tip = std::move(text); }

protected:
    void SetFocused(bool focused) { m_focused = focused; }

private:
    bool m_pressed = false;
    bool m_focused = false;
    bool m_clicked = false;
    bool m_hover_reported = false;
    std::string m_tool_tip;
};

} // namespace orvela
