#pragma once
// The tray icon's tooltip: a small override-redirect window with one line of
// text near the pointer. Owns its X window and font; knows nothing of when it
// should appear (the tray decides).

#include <X11/Xlib.h>

#include <string>
#include <string_view>

namespace orvela::agent {

class TooltipWindow {
public:
    explicit TooltipWindow(Display* display);
    ~TooltipWindow();
    TooltipWindow(const TooltipWindow&) = delete;
    TooltipWindow& operator=(const TooltipWindow&) = delete;

    // Shows `text` below the pointer at (pointer_x, pointer_y), or above it near
    // the bottom of the screen.
    void Show(std::string_view text, int pointer_x, int pointer_y);
    void Hide();
    bool Shown() const { return m_shown; }
    // Repaints on exposure; false for events of other windows.
    bool HandleEvent(const XEvent& event);

private:
    void Paint();

    Display* m_display;
    XFontStruct* m_font;
    Window m_window = 0;
    GC m_gc = nullptr;
    std::string m_text;
    bool m_shown = false;
};

} // namespace orvela::agent
