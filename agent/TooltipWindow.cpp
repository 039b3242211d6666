/*
 * Shows one line of text in an X window that the first Show creates and later calls reuse. Show
 * stores the text, sizes and places the window, maps it and paints; HandleEvent repaints from the
 * stored text on exposure. Hide only unmaps, so the window and its GC last until the destructor.
 */
#include "agent/TooltipWindow.h"

#include "agent/X11Ui.h"

#include <algorithm>

namespace orvela::agent {

constexpr int PADDING = 4;
constexpr int POINTER_GAP = 20;
constexpr std::uint32_t BACKGROUND = 0xFFFFE1;
constexpr std::uint32_t FOREGROUND = 0x000000;

TooltipWindow::TooltipWindow(Display* display)
    : m_display(display), m_font(LoadInterfaceFont(display)) {}

TooltipWindow::~TooltipWindow() {
    // The GC and the window are still null when Show never ran.
    if (m_gc != nullptr)
        XFreeGC(m_display, m_gc);
    if (m_window != 0)
        XDestroyWindow(m_display, m_window);
    if (m_font != nullptr)
        XFreeFont(m_display, m_font);
}

void TooltipWindow::Show(std::string_view text, int pointer_x, int pointer_y) {
    const int screen = DefaultScreen(m_display);
    if (m_window == 0) {
        XSetWindowAttributes attributes{};
        // Keeps a window manager from framing, placing or focusing the tooltip.
        attributes.override_redirect = True;
        attributes.background_pixel = ColourPixel(m_display, BACKGROUND);
        attributes.border_pixel = ColourPixel(m_display, FOREGROUND);
        attributes.event_mask = ExposureMask;
        m_window = XCreateWindow(m_display, RootWindow(m_display, screen), 0, 0, 1, 1, 1,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask,
                                 &attributes);
        SetWindowClass(m_display, m_window, "tooltip");
        m_gc = XCreateGC(m_display, m_window, 0, nullptr);
        XSetForeground(m_display, m_gc, ColourPixel(m_display, FOREGROUND));
        if (m_font != nullptr)
            XSetFont(m_display, m_gc, m_font->fid);
    }
    m_text = text;
    const int line_height = m_font != nullptr ? m_font->ascent + m_font->descent : 13;
    const int width = TextWidth(m_font, m_text) + 2 * PADDING;
    const int height = line_height + 2 * PADDING;
    const int screen_width = DisplayWidth(m_display, screen);
    const int screen_height = DisplayHeight(m_display, screen);
    // The 2 is the one-pixel border on both sides. With a screen 1920 wide, a width of 100 and the
    // pointer at 1900, 1850 is clamped to 1818.
    const int x = std::clamp(pointer_x - width / 2, 0, std::max(0, screen_width - width - 2));
    int y = pointer_y + POINTER_GAP;
    // For a height of 21 on a screen 1080 high with the pointer at 1070, 1090 would overflow, so y
    // becomes 1027 and the tooltip ends 20 above the pointer.
    if (y + height + 2 > screen_height)
        y = std::max(0, pointer_y - POINTER_GAP - height - 2);
    XMoveResizeWindow(m_display, m_window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XMapRaised(m_display, m_window);
    m_shown = true;
    // A window already mapped at the same size may get no Expose, so new text is drawn here.
    Paint();
}

void TooltipWindow::Hide() {
    if (m_shown)
        XUnmapWindow(m_display, m_window);
    m_shown = false;
}

void TooltipWindow::Paint() {
    if (!m_shown)
        return;
    XClearWindow(m_display, m_window);
    const int ascent = m_font != nullptr ? m_font->ascent : 10;
    XDrawString(m_display, m_window, m_gc, PADDING, PADDING + ascent, m_text.data(),
                static_cast<int>(m_text.size()));
}

bool TooltipWindow::HandleEvent(const XEvent& event) {
    if (m_window == 0 || event.xany.window != m_window)
        return false;
    // Expose events come in series; only the last, with count 0, repaints.
    if (event.type == Expose && event.xexpose.count == 0)
        Paint();
    return true;
}

} // namespace orvela::agent
