#pragma once
// The tray icon's pop-up menu: an override-redirect window that grabs the
// pointer and the keyboard while it is open. A click on an item, or Enter on
// the highlighted one, chooses it; a click outside or Escape closes the menu
// choosing nothing. The choice goes to a handler as the item's command.

#include "agent/AgentResources.h"

#include <X11/Xlib.h>

#include <functional>
#include <span>
#include <vector>

namespace orvela::agent {

class TrayMenuWindow {
public:
    using ChoiceHandler = std::function<void(int command)>;

    TrayMenuWindow(Display* display, ChoiceHandler on_choice);
    ~TrayMenuWindow();
    TrayMenuWindow(const TrayMenuWindow&) = delete;
    TrayMenuWindow& operator=(const TrayMenuWindow&) = delete;

    // Opens the menu centred horizontally on the pointer with its bottom at
    // the pointer, kept on the screen.
    void Open(std::span<const MenuItem> items, int pointer_x, int pointer_y);
    void Close();
    bool IsOpen() const { return m_open; }
    // Takes the events of the menu window (all pointer and key events while it
    // is open); false for others.
    bool HandleEvent(const XEvent& event);

private:
    void Paint();
    int ItemAt(int x, int y) const;
    void Highlight(int item);
    void Choose(int item);
    void OnKey(const XKeyEvent& event);

    Display* m_display;
    ChoiceHandler m_on_choice;
    XFontStruct* m_font;
    Window m_window = 0;
    GC m_gc = nullptr;
    unsigned long m_background_pixel;
    unsigned long m_text_pixel;
    unsigned long m_highlight_pixel;
    unsigned long m_highlighted_text_pixel;
    std::vector<MenuItem> m_items;
    int m_width = 0;
    int m_item_height = 0;
    int m_highlighted = -1;
    bool m_open = false;
};

} // namespace orvela::agent
