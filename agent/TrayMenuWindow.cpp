/*
 * Runs a modal pop-up menu in one X window that is created unmapped and reused for each opening.
 * Open copies the items, computes a common row height and width, maps the window and grabs the
 * input; from then on HandleEvent turns pointer and key events into a highlighted row, a choice or
 * a close. Painting and hit testing share the same row geometry, so they must change together.
 * Choosing an item closes the menu first and then passes its command to the handler.
 */
#include "agent/TrayMenuWindow.h"

#include "agent/X11Ui.h"

#include <X11/keysym.h>

#include <algorithm>

namespace orvela::agent {

constexpr int BORDER = 1;
constexpr int ITEM_PADDING_X = 16;
constexpr int ITEM_PADDING_Y = 5;
constexpr int MINIMUM_WIDTH = 100;
constexpr std::uint32_t BACKGROUND = 0xF2F2F2;
constexpr std::uint32_t TEXT = 0x000000;
constexpr std::uint32_t HIGHLIGHT = 0x3465A4;
constexpr std::uint32_t HIGHLIGHTED_TEXT = 0xFFFFFF;
constexpr std::uint32_t FRAME = 0x555555;

TrayMenuWindow::TrayMenuWindow(Display* display, ChoiceHandler on_choice)
    : m_display(display), m_on_choice(std::move(on_choice)), m_font(LoadInterfaceFont(display)),
      m_background_pixel(ColourPixel(display, BACKGROUND)),
      m_text_pixel(ColourPixel(display, TEXT)), m_highlight_pixel(ColourPixel(display, HIGHLIGHT)),
      m_highlighted_text_pixel(ColourPixel(display, HIGHLIGHTED_TEXT)) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // A hint that the server may save what lies under the menu, sparing the programs below a
    // repaint when it closes.
    attributes.save_under = True;
    attributes.background_pixel = m_background_pixel;
    attributes.border_pixel = ColourPixel(m_display, FRAME);
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            LeaveWindowMask | KeyPressMask;
    m_window = XCreateWindow(
        m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, BORDER, CopyFromParent, InputOutput,
        CopyFromParent,
        CWOverrideRedirect | CWSaveUnder | CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
    SetWindowClass(m_display, m_window, "menu");
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    if (m_font != nullptr)
        XSetFont(m_display, m_gc, m_font->fid);
}

TrayMenuWindow::~TrayMenuWindow() {
    // Gives back the grabs if the menu is still open, before its window goes.
    Close();
    XFreeGC(m_display, m_gc);
    XDestroyWindow(m_display, m_window);
    if (m_font != nullptr)
        XFreeFont(m_display, m_font);
}

void TrayMenuWindow::Open(std::span<const MenuItem> items, int pointer_x, int pointer_y) {
    // Drops the grabs of an earlier opening; with an empty list the menu then simply stays closed.
    Close();
    if (items.empty())
        return;
    // The MenuItem values are copied, so the span need not outlive this call.
    m_items.assign(items.begin(), items.end());
    m_highlighted = -1;
    const int line_height = m_font != nullptr ? m_font->ascent + m_font->descent : 13;
    m_item_height = line_height + 2 * ITEM_PADDING_Y;
    m_width = MINIMUM_WIDTH;
    // The widest text sets the width: 90 pixels give 122, while 50 would give 82 and the minimum
    // of 100 holds.
    for (const MenuItem& item : m_items)
        m_width = std::max(m_width, TextWidth(m_font, item.text) + 2 * ITEM_PADDING_X);
    const int height = m_item_height * static_cast<int>(m_items.size());
    const int outer_width = m_width + 2 * BORDER;
    const int outer_height = height + 2 * BORDER;
    const int screen = DefaultScreen(m_display);
    const int x = std::clamp(pointer_x - outer_width / 2, 0,
                             std::max(0, DisplayWidth(m_display, screen) - outer_width));
    // Three rows of 23 pixels make an outer height of 71, so a pointer at 1070 puts the top at
    // 999. A pointer at 40 would give -31, which is clamped to 0. The inner max keeps the upper
    // bound from falling below 0 when the menu is larger than the screen.
    const int y = std::clamp(pointer_y - outer_height, 0,
                             std::max(0, DisplayHeight(m_display, screen) - outer_height));
    // X takes the size without the border but the position of the outer corner, hence the inner
    // width and height here.
    XMoveResizeWindow(m_display, m_window, x, y, static_cast<unsigned>(m_width),
                      static_cast<unsigned>(height));
    // Mapping must come before the grabs, since X refuses a grab on a window that is not viewable.
    // The first painting waits for the Expose that mapping brings.
    XMapRaised(m_display, m_window);
    // With the grabs every click lands here, so a click outside can close the menu.
    XGrabPointer(m_display, m_window, False,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(m_display, m_window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    m_open = true;
    XFlush(m_display);
}

void TrayMenuWindow::Close() {
    // Without this, closing a closed menu would release grabs it does not hold.
    if (!m_open)
        return;
    m_open = false;
    XUngrabPointer(m_display, CurrentTime);
    XUngrabKeyboard(m_display, CurrentTime);
    XUnmapWindow(m_display, m_window);
    XFlush(m_display);
}

// Coordinates are relative to the menu window, so a grabbed event outside it can be negative or
// beyond its size. With rows of 23 pixels, y = 50 is item 2; with three items, y = 69 gives 3 and
// so -1. Negative y needs its own test because -5 / 23 truncates to 0.
int TrayMenuWindow::ItemAt(int x, int y) const {
    if (x < 0 || x >= m_width || y < 0 || m_item_height <= 0)
        return -1;
    const int item = y / m_item_height;
    return item < static_cast<int>(m_items.size()) ? item : -1;
}

void TrayMenuWindow::Highlight(int item) {
    // Pointer motion within one row ends here and repaints nothing.
    if (item == m_highlighted)
        return;
    m_highlighted = item;
    Paint();
}

void TrayMenuWindow::Choose(int item) {
    // The grabs are released before the handler runs, so it can open other windows or this menu
    // again. Close keeps m_items, so the index still holds.
    Close();
    if (item >= 0 && item < static_cast<int>(m_items.size()) && m_on_choice)
        m_on_choice(m_items[static_cast<std::size_t>(item)].command);
}

void TrayMenuWindow::Paint() {
    if (!m_open)
        return;
    const int ascent = m_font != nullptr ? m_font->ascent : 10;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int top = static_cast<int>(i) * m_item_height;
        const bool highlighted = static_cast<int>(i) == m_highlighted;
        // Each row is filled before its text is drawn, which also wipes the previous highlight.
        XSetForeground(m_display, m_gc, highlighted ? m_highlight_pixel : m_background_pixel);
        XFillRectangle(m_display, m_window, m_gc, 0, top, static_cast<unsigned>(m_width),
                       static_cast<unsigned>(m_item_height));
        XSetForeground(m_display, m_gc, highlighted ? m_highlighted_text_pixel : m_text_pixel);
        const MenuItem& item = m_items[i];
        XDrawString(m_display, m_window, m_gc, ITEM_PADDING_X, top + ITEM_PADDING_Y + ascent,
                    item.text.data(), static_cast<int>(item.text.size()));
    }
}

void TrayMenuWindow::OnKey(const XKeyEvent& event) {
    // Index 0 takes the key's unshifted symbol, so Shift does not matter. Xlib wants a non-const
    // pointer, hence the cast.
    KeySym key = XLookupKeysym(const_cast<XKeyEvent*>(&event), 0);
    const int count = static_cast<int>(m_items.size());
    switch (key) {
    case XK_Up:
    case XK_KP_Up:
        // Wraps around: with three items, Up goes to 2 from item 0 and also from -1, when nothing
        // is highlighted.
        Highlight(m_highlighted <= 0 ? count - 1 : m_highlighted - 1);
        break;
    case XK_Down:
    case XK_KP_Down:
        // Down goes to 0 from the last item or from no highlight.
        Highlight(m_highlighted < 0 || m_highlighted >= count - 1 ? 0 : m_highlighted + 1);
        break;
    case XK_Return:
    case XK_KP_Enter:
        // Enter with nothing highlighted leaves the menu open.
        if (m_highlighted >= 0)
            Choose(m_highlighted);
        break;
    case XK_Escape:
        Close();
        break;
    default:
        break;
    }
}

bool TrayMenuWindow::HandleEvent(const XEvent& event) {
    if (event.xany.window != m_window)
        return false;
    // Events still queued when the menu closed belong to this window, so they are taken and
    // dropped.
    if (!m_open)
        return true;
    switch (event.type) {
    case Expose:
        if (event.xexpose.count == 0)
            Paint();
        break;
    case MotionNotify:
        Highlight(ItemAt(event.xmotion.x, event.xmotion.y));
        break;
    case LeaveNotify:
        Highlight(-1);
        break;
    case ButtonPress:
        // A press on an item does nothing yet; the release chooses.
        if (ItemAt(event.xbutton.x, event.xbutton.y) < 0)
            Close();
        break;
    case ButtonRelease:
        // The item under the release counts, even if the press was on another one. A release
        // outside is ignored, so a button held since before Open can be let go without closing the
        // menu.
        if (const int item = ItemAt(event.xbutton.x, event.xbutton.y); item >= 0)
            Choose(item);
        break;
    case KeyPress:
        OnKey(event.xkey);
        break;
    default:
        break;
    }
    return true;
}

} // namespace orvela::agent
