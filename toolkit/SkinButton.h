#pragma once
// A skin picture that works as a push button: sequence 0 is its normal look,
// 1 pressed (also while latched), 2 hover. It captures the mouse of its window
// while pressed and reports a click through the stage when the release is on it.
// The window compares the clicked control with its own buttons. A disabled
// button is drawn see-through and takes no input.

#include "skin/StageControl.h"

#include <string_view>

namespace orvela {

class SkinnedWindow;

class SkinButton : public StageControl {
public:
    static constexpr int LOOK_NORMAL = 0;
    static constexpr int LOOK_PRESSED = 1;
    static constexpr int LOOK_HOVER = 2;
    // How far a disabled button lets the window show through (0 opaque, 255 gone).
    static constexpr int DISABLED_TRANSLUCENCY = 150;

    explicit SkinButton(SkinnedWindow* window = nullptr) : m_window(window) {}

    bool HitHover(int x, int y, bool button_held) override;
    bool MouseDown(int x, int y) override;
    bool MouseUp(int x, int y) override;
    bool OnKey(int key_code, int modifiers) override;
    void OnChar(int character, int modifiers) override;
    void SetFocusState(bool on) override;

    void SetLatched(bool on);
    bool IsLatched() const { return m_latched; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    bool IsHighlighted() const { return m_highlighted; }

private:
    // The picture's rectangle with its right and bottom edges included.
    bool IsHit(int x, int y) const;
    // Selects frame 0 of the sequence unless it is the current one already.
    void ShowLook(int sequence);

    SkinnedWindow* m_window;
    bool m_latched = false;
    bool m_enabled = true;
    bool m_highlighted = false;
};

// The button of the skin node `path` (fatal when its picture is missing): placed by
// the node's anchored position, with the node's "ToolTip", added to the window's
// stage as a control. Returns the button, owned by the stage.
SkinButton* AddButton(SkinnedWindow& window, std::string_view path);

} // namespace orvela
