#pragma once
// The tooltip of one skinned window: a small popup near the pointer that shows
// the window's current tooltip text after the pointer has rested over the window
// for a moment. It hides on a press or a key (and stays away until the pointer
// moves), when the pointer leaves the window, while a menu is open and while
// tooltips are switched off. It does not decide the text: the window's
// OnHoverText does.

#include "platform/Events.h"
#include "platform/Geometry.h"
#include "skin/Surface.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvela {

class NativeWindow;
class SkinnedWindow;

// Process-wide switch ("Hide ToolTips" turns it off); on at start.
void SetToolTipsEnabled(bool enabled);
bool ToolTipsEnabled();

class ToolTip {
public:
    static constexpr int SHOW_DELAY_MS = 500;
    // How often a shown tooltip looks whether the pointer left without a move event.
    static constexpr int SHOWN_CHECK_MS = 250;
    static constexpr int BACKGROUND_COLOUR = 0xFFFFE1;
    static constexpr int TEXT_COLOUR = 0x000000;
    static constexpr int PADDING = 3;
    static constexpr int FONT_SIZE = 8;
    // The popup's top-left corner lies this far below the pointer.
    static constexpr int POINTER_OFFSET = 20;

    explicit ToolTip(SkinnedWindow& owner);
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    // New text; a shown tooltip follows it at once, below the pointer (an
    // empty text hides it).
    void SetText(std::string text);
    const std::string& Text() const { return m_text; }
    // Sees every event of the owner before the owner handles it.
    void Relay(const WindowEvent& event);
    // Counts the rest time of the pointer and shows the tooltip when it is due.
    void Tick(int elapsed_ms);
    // While the pointer rests, the end of the delay; while shown, the next look
    // whether the pointer has left (see Deadline.h).
    int MillisecondsToNextChange() const;
    void Hide();
    bool IsShown() const;
    // The popup's picture for a text: the text in the tooltip font, framed,
    // on the tooltip colour. Needs a text platform (SetTextPlatform).
    static Surface Picture(std::string_view text);
    // Screen rectangle of the popup (empty before it was first shown).
    Rect Bounds() const { return m_bounds; }
    NativeWindow* Popup() const { return m_popup.get(); }

private:
    void Show(Point pointer);
    void Paint();

    SkinnedWindow& m_owner;
    std::string m_text;
    std::unique_ptr<NativeWindow> m_popup;
    Surface m_picture;
    Rect m_bounds;
    int m_rest_ms = 0;
    bool m_pointer_inside = false;
    std::optional<Point> m_last_move;
    bool m_suppressed = false;
};

} // namespace orvela
