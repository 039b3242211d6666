// X11SystemTray. Implements: locating the tray host by its manager selection,
// docking a fresh icon window per add (so a restarted host never sees a window
// that an old one embedded), _XEMBED_INFO, the icon's picture with a one-bit
// clip mask over the tray's own background, tooltip timing, clicks and double
// clicks, and the tray menu.
#include "agent/X11SystemTray.h"

#include "agent/AgentResources.h"
#include "agent/X11Ui.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace orvela::agent {

namespace {

constexpr long SYSTEM_TRAY_REQUEST_DOCK = 0;
constexpr long XEMBED_VERSION = 0;
constexpr long XEMBED_MAPPED = 1;
constexpr int INITIAL_ICON_SIDE = 22;
constexpr std::uint32_t PLAIN_BACKGROUND = 0xD9D9D9;
constexpr std::uint32_t PLAIN_ICON = 0x2F4F7F;
// Pixels at least this opaque are drawn; the rest show the tray's background.
constexpr std::uint8_t OPAQUE_ENOUGH = 128;

// One colour channel placed into a true-colour pixel by its mask.
unsigned long Channel(std::uint8_t value, unsigned long mask) {
    // A zero mask has no lowest set bit, so the loop below would never end.
    if (mask == 0)
        return 0;
    int shift = 0;
    // The shift moves down to the mask's lowest set bit, where the channel begins inside the
    // pixel.
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long maximum = mask >> shift;
    // Scales 0..255 to the channel's own range, rounding to the nearest step. With mask 0xF800 the
    // shift is 11 and the maximum 31, so 128 becomes (128 * 31 + 127) / 255 = 16, placed as
    // 0x8000.
    return ((value * maximum + 127) / 255) << shift;
}

// Dock has no `now` parameter and reads the clock here. Tick compares the resulting deadline with
// the time its caller passes, so callers must use the steady clock too.
std::chrono::milliseconds SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

// Prepares atoms, colours and the GC, but creates no icon window: that waits for AddIcon. The tray
// selection is named by screen number, "_NET_SYSTEM_TRAY_S0" for screen 0. The menu's callback
// looks up m_on_command only when a choice is made, so the handler may be set after construction.
X11SystemTray::X11SystemTray(Display* display, std::optional<IconPicture> picture)
    : m_display(display), m_root(DefaultRootWindow(display)), m_picture(std::move(picture)),
      m_selection_atom(XInternAtom(
          display, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display))).c_str(), False)),
      m_opcode_atom(XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False)),
      m_manager_atom(XInternAtom(display, "MANAGER", False)),
      m_xembed_info_atom(XInternAtom(display, "_XEMBED_INFO", False)),
      m_plain_background(ColourPixel(display, PLAIN_BACKGROUND)),
      m_plain_icon(ColourPixel(display, PLAIN_ICON)), m_gc(XCreateGC(display, m_root, 0, nullptr)),
      m_tooltip(display), m_menu(display, [this](int command) {
          if (m_on_command)
              m_on_command(command);
      }) {
    // Copies between our own drawables never need exposure events.
    XSetGraphicsExposures(m_display, m_gc, False);
    // MANAGER messages go to the root window with StructureNotifyMask.
    XWindowAttributes root_attributes;
    XGetWindowAttributes(m_display, m_root, &root_attributes);
    // XSelectInput replaces this client's whole mask on the root window, so the events already
    // selected are read first and kept.
    XSelectInput(m_display, m_root, root_attributes.your_event_mask | StructureNotifyMask);
}

// Everything freed here lives on the X server, so the display must still be open.
X11SystemTray::~X11SystemTray() {
    DestroyIconWindow();
    FreeImage();
    XFreeGC(m_display, m_gc);
}

// Asked afresh at each call because the host can end or be replaced at any time; None means no
// host owns the selection.
Window X11SystemTray::Manager() const {
    return XGetSelectionOwner(m_display, m_selection_atom);
}

// The retry count starts over here and not in Dock, because Tick calls Dock for its retries and
// must keep counting. The tip is stored even when no host is there and the result is false.
bool X11SystemTray::AddIcon(unsigned, std::string_view tip) {
    m_tip = tip;
    m_dock_retries = 0;
    return Dock();
}

// Sends a fresh icon window to the tray host, if there is one.
bool X11SystemTray::Dock() {
    // Removes the previous window and cancels its pending dock check, so that only one icon and
    // one deadline exist.
    DestroyIconWindow();
    const Window manager = Manager();
    if (manager == None)
        return false; // docked later, when a tray host announces itself
    CreateIconWindow();
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = manager;
    event.xclient.message_type = m_opcode_atom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = SYSTEM_TRAY_REQUEST_DOCK;
    event.xclient.data.l[2] = static_cast<long>(m_icon_window);
    // With an empty event mask the message goes to the client that created the manager window,
    // which is the tray host.
    XSendEvent(m_display, manager, False, NoEventMask, &event);
    XFlush(m_display);
    // The wait doubles with each retry: 1000 ms after the first dock, then 2000, 4000 and 8000.
    // MapNotify clears the deadline once the icon is shown.
    m_dock_check_due = SteadyNow() + DOCK_CHECK_DELAY * (1 << m_dock_retries);
    return true;
}

// A tooltip already on screen is shown again with the new text at the last known pointer position;
// otherwise the text waits for the next hover. The result is true only while there is both an icon
// window and a host.
bool X11SystemTray::ModifyIcon(unsigned, std::string_view tip) {
    m_tip = tip;
    if (m_tooltip.Shown())
        m_tooltip.Show(m_tip, m_pointer_x, m_pointer_y);
    return m_icon_window != 0 && Manager() != None;
}

void X11SystemTray::DeleteIcon(unsigned) {
    DestroyIconWindow();
    XFlush(m_display);
}

// Opens the menu at the pointer's present position, in root coordinates.
void X11SystemTray::PopUpMenu(unsigned menu_id) {
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned int buttons = 0;
    XQueryPointer(m_display, m_root, &root, &child, &root_x, &root_y, &window_x, &window_y,
                  &buttons);
    PopUpMenuAt(menu_id, root_x, root_y);
}

void X11SystemTray::PopUpMenuAt(unsigned menu_id, int x, int y) {
    if (menu_id != TRAY_ICON_ID)
        return;
    // Also cancels a tooltip that is still waiting, which could otherwise come up over the menu.
    HideTooltip();
    m_menu.Open(TRAY_MENU, x, y);
}

// Leaves the new window unmapped, as a child of the root. XEMBED_MAPPED asks the host to map it
// after embedding, and the MapNotify that follows tells Tick's dock check that the icon arrived.
void X11SystemTray::CreateIconWindow() {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = m_plain_background;
    // StructureNotifyMask brings the resize, reparent, map and destroy events that OnIconEvent
    // relies on to follow the host.
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            LeaveWindowMask;
    m_icon_width = INITIAL_ICON_SIDE;
    m_icon_height = INITIAL_ICON_SIDE;
    m_icon_window = XCreateWindow(m_display, m_root, 0, 0, INITIAL_ICON_SIDE, INITIAL_ICON_SIDE, 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixel | CWEventMask, &attributes);
    SetWindowClass(m_display, m_icon_window, "tray-icon");
    // Hosts that size their sockets from the plug's hints would otherwise give it one pixel.
    XSizeHints hints{};
    hints.flags = PMinSize | PBaseSize;
    hints.min_width = hints.base_width = INITIAL_ICON_SIDE;
    hints.min_height = hints.base_height = INITIAL_ICON_SIDE;
    XSetWMNormalHints(m_display, m_icon_window, &hints);
    // Xlib takes format 32 property data as an array of long, even where long has 64 bits, so a
    // 32-bit type would be misread there.
    const long info[2] = {XEMBED_VERSION, XEMBED_MAPPED};
    XChangeProperty(m_display, m_icon_window, m_xembed_info_atom, m_xembed_info_atom, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(info), 2);
}

// May be called with no window. Setting the id to zero makes HandleEvent pass over events of the
// old window that are still queued.
void X11SystemTray::DestroyIconWindow() {
    m_dock_check_due.reset();
    HideTooltip();
    m_menu.Close();
    if (m_icon_window != 0)
        XDestroyWindow(m_display, m_icon_window);
    m_icon_window = 0;
}

void X11SystemTray::FreeImage() {
    if (m_image != 0)
        XFreePixmap(m_display, m_image);
    if (m_mask != 0)
        XFreePixmap(m_display, m_mask);
    m_image = 0;
    m_mask = 0;
    // Side 0 marks the cache as empty, so the next PrepareImage with a real size renders again.
    m_image_side = 0;
}

// Renders the picture at `side` pixels into a pixmap and its clip mask, once per size.
void X11SystemTray::PrepareImage(int side) {
    // Without a picture m_image stays 0, which is what makes Paint draw the plain square.
    if (side == m_image_side || !m_picture)
        return;
    // The old size goes before the checks below, so an early return leaves no image and Paint
    // falls back to the square instead of copying one of the wrong size.
    FreeImage();
    const int screen = DefaultScreen(m_display);
    Visual* visual = DefaultVisual(m_display, screen);
    // Channel builds pixels from the visual's colour masks, which give a pixel directly only on a
    // TrueColor visual.
    if (visual->c_class != TrueColor || side <= 0)
        return;
    const IconPicture scaled = m_picture->Scaled(side, side);
    const unsigned width = static_cast<unsigned>(side);
    const int depth = DefaultDepth(m_display, screen);
    // Four bytes a pixel cover depths up to 32 bits, line padding included. The memory must come
    // from the malloc family because XDestroyImage releases it with free.
    char* data = static_cast<char*>(std::calloc(width * width, 4));
    XImage* image = XCreateImage(m_display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                 width, width, 32, 0);
    // Without an image nothing has taken over the buffer, so it is freed here.
    if (image == nullptr) {
        std::free(data);
        return;
    }
    std::vector<XPoint> opaque;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* pixel = scaled.Pixel(x, y);
            XPutPixel(image, x, y,
                      Channel(pixel[0], visual->red_mask) | Channel(pixel[1], visual->green_mask) |
                          Channel(pixel[2], visual->blue_mask));
            // The mask has one bit a pixel, so there is no blending: alpha 128 is drawn in full
            // and 127 not at all.
            if (pixel[3] >= OPAQUE_ENOUGH)
                opaque.push_back(XPoint{static_cast<short>(x), static_cast<short>(y)});
        }
    }
    // Same depth as the icon window, which takes the root's; XCopyArea in Paint fails between
    // different depths.
    m_image = XCreatePixmap(m_display, m_root, width, width, static_cast<unsigned>(depth));
    XPutImage(m_display, m_image, m_gc, image, 0, 0, 0, 0, width, width);
    XDestroyImage(image); // frees `data` too
    m_mask = XCreatePixmap(m_display, m_root, width, width, 1);
    // A GC works only with drawables of the depth it was made for, so the one-bit mask cannot use
    // m_gc.
    GC mask_gc = XCreateGC(m_display, m_mask, 0, nullptr);
    XSetForeground(m_display, mask_gc, 0);
    // A new pixmap's contents are undefined, so every bit is cleared before the opaque points are
    // set.
    XFillRectangle(m_display, m_mask, mask_gc, 0, 0, width, width);
    XSetForeground(m_display, mask_gc, 1);
    if (!opaque.empty())
        XDrawPoints(m_display, m_mask, mask_gc, opaque.data(), static_cast<int>(opaque.size()),
                    CoordModeOrigin);
    XFreeGC(m_display, mask_gc);
    // Recorded last, once both pixmaps exist, so an early return is never taken for a finished
    // size.
    m_image_side = side;
}

void X11SystemTray::Paint() {
    if (m_icon_window == 0)
        return;
    // The picture is the largest centred square that fits: a 30 by 22 window gives side 22, left 4
    // and top 0.
    const int side = std::min(m_icon_width, m_icon_height);
    const int left = (m_icon_width - side) / 2;
    const int top = (m_icon_height - side) / 2;
    XClearWindow(m_display, m_icon_window);
    PrepareImage(side);
    if (m_image != 0) {
        XSetClipMask(m_display, m_gc, m_mask);
        // The clip origin is counted in the window's coordinates, so the mask has to move along
        // with the picture.
        XSetClipOrigin(m_display, m_gc, left, top);
        XCopyArea(m_display, m_image, m_icon_window, m_gc, 0, 0, static_cast<unsigned>(side),
                  static_cast<unsigned>(side), left, top);
        // m_gc also serves XPutImage and the plain square, which a leftover mask would clip.
        XSetClipMask(m_display, m_gc, None);
        return;
    }
    // No picture: a plain square keeps the icon visible and clickable.
    const int inset = std::max(1, side / 8);
    XSetForeground(m_display, m_gc, m_plain_icon);
    // At side 22 the inset is 2 and the square 18 pixels wide; the lower bounds keep at least one
    // pixel in a tiny window.
    XFillRectangle(m_display, m_icon_window, m_gc, left + inset, top + inset,
                   static_cast<unsigned>(std::max(1, side - 2 * inset)),
                   static_cast<unsigned>(std::max(1, side - 2 * inset)));
}

// The menu and tooltip get each event first. What they leave is either a manager announcement on
// the root, an event of the current icon window, or not the tray's, which returns false so that
// the caller can pass it on.
bool X11SystemTray::HandleEvent(const XEvent& event, Milliseconds now) {
    if (m_menu.HandleEvent(event) || m_tooltip.HandleEvent(event))
        return true;
    // Other kinds of manager announce themselves by the same message; data.l[1] names the
    // selection taken, and only this screen's tray counts.
    if (event.type == ClientMessage && event.xclient.window == m_root &&
        event.xclient.message_type == m_manager_atom &&
        static_cast<Atom>(event.xclient.data.l[1]) == m_selection_atom) {
        Emit(TrayEvent::TaskbarCreated);
        return true;
    }
    if (m_icon_window == 0 || event.xany.window != m_icon_window)
        return false;
    OnIconEvent(event, now);
    return true;
}

void X11SystemTray::OnIconEvent(const XEvent& event, Milliseconds now) {
    switch (event.type) {
    case Expose:
        // The count tells how many exposures still follow, so a run of them is painted once, at
        // the last.
        if (event.xexpose.count == 0)
            Paint();
        break;
    case ConfigureNotify:
        // Only the size is kept. The server discards the contents on a resize and sends Expose,
        // which paints at the new size.
        m_icon_width = event.xconfigure.width;
        m_icon_height = event.xconfigure.height;
        break;
    case ReparentNotify:
        OnReparent(event.xreparent);
        break;
    case MapNotify:
        m_dock_check_due.reset(); // the tray host shows it
        break;
    case DestroyNotify:
        // Gone with the tray host's window that held it.
        if (event.xdestroywindow.window == m_icon_window)
            m_icon_window = 0;
        break;
    case EnterNotify:
        OnHover(event.xcrossing.x_root, event.xcrossing.y_root, now);
        break;
    case LeaveNotify:
        HideTooltip();
        break;
    case MotionNotify:
        OnHover(event.xmotion.x_root, event.xmotion.y_root, now);
        Emit(TrayEvent::MouseMove);
        break;
    case ButtonPress:
        OnButtonPress(event.xbutton);
        break;
    // Releases are reported after double clicks too, so a handler gets LeftUp after
    // LeftDoubleClick.
    case ButtonRelease:
        if (event.xbutton.button == Button1)
            Emit(TrayEvent::LeftUp);
        else if (event.xbutton.button == Button3)
            Emit(TrayEvent::RightUp);
        break;
    default:
        break;
    }
}

void X11SystemTray::OnButtonPress(const XButtonEvent& event) {
    HideTooltip();
    if (event.button != Button1 && event.button != Button3)
        return;
    // Left presses at 1000, 1300 and 1500 give down, double click, down: 300 is within 400, and
    // the stored button is then 0, which no press reaching this line can match.
    const bool second =
        event.button == m_last_press_button && event.time - m_last_press_time <= DOUBLE_CLICK_TIME;
    // A third press starts a new click rather than making a second double click.
    m_last_press_button = second ? 0 : event.button;
    m_last_press_time = event.time;
    if (event.button == Button1)
        Emit(second ? TrayEvent::LeftDoubleClick : TrayEvent::LeftDown);
    else
        Emit(second ? TrayEvent::RightDoubleClick : TrayEvent::RightDown);
}

void X11SystemTray::OnReparent(const XReparentEvent& event) {
    if (event.parent == m_root) {
        // The tray host ended and handed the window back: it waits, unseen, for the next host.
        m_dock_check_due.reset();
        XUnmapWindow(m_display, m_icon_window);
        return;
    }
    // Show the tray's own background around the picture when the depths allow it.
    XWindowAttributes parent;
    // ParentRelative is an X error when the parent's depth differs. The plain colour also serves
    // when the parent has already vanished and the query fails.
    if (XGetWindowAttributes(m_display, event.parent, &parent) &&
        parent.depth == DefaultDepth(m_display, DefaultScreen(m_display)))
        XSetWindowBackgroundPixmap(m_display, m_icon_window, ParentRelative);
    else
        XSetWindowBackground(m_display, m_icon_window, m_plain_background);
    // A new background does not change what is on screen until the window is cleared, which Paint
    // does.
    Paint();
}

// Later moves update the position but do not postpone the tooltip: entering at 1000 and moving at
// 1300 shows it at 1500, where the pointer went last.
void X11SystemTray::OnHover(int root_x, int root_y, Milliseconds now) {
    m_pointer_x = root_x;
    m_pointer_y = root_y;
    if (!m_tooltip.Shown() && !m_tooltip_due && !m_menu.IsOpen())
        m_tooltip_due = now + TOOLTIP_DELAY;
}

// Clears the waiting tooltip as well as the visible one; the next enter or motion event starts a
// new delay.
void X11SystemTray::HideTooltip() {
    m_tooltip_due.reset();
    m_tooltip.Hide();
}

std::optional<X11SystemTray::Milliseconds> X11SystemTray::NextTick() const {
    if (m_tooltip_due && m_dock_check_due)
        return std::min(*m_tooltip_due, *m_dock_check_due);
    // At most one deadline is set here; if neither is, the result is empty.
    return m_tooltip_due ? m_tooltip_due : m_dock_check_due;
}

void X11SystemTray::Tick(Milliseconds now) {
    // Some hosts lose an icon that arrives while they are still setting up
    // their panel: it is embedded but never shown. A fresh dock fixes that.
    if (m_dock_check_due && now >= *m_dock_check_due) {
        // Cleared first because Dock sets a new deadline only if it finds a host. Without one the
        // retries stop until the next AddIcon.
        m_dock_check_due.reset();
        // Once the retries are used up, the last check ends the waiting and leaves the icon window
        // as it is.
        if (m_dock_retries < DOCK_RETRIES) {
            ++m_dock_retries;
            Dock();
        }
    }
    if (!m_tooltip_due || now < *m_tooltip_due)
        return;
    m_tooltip_due.reset();
    // Checked again at the deadline, since the icon may have gone or the menu opened during the
    // delay.
    if (m_icon_window != 0 && !m_tip.empty() && !m_menu.IsOpen())
        m_tooltip.Show(m_tip, m_pointer_x, m_pointer_y);
}

// Calling an empty std::function throws, so events that arrive before a handler is set are
// dropped.
void X11SystemTray::Emit(TrayEvent event) {
    if (m_on_event)
        m_on_event(event);
}

} // namespace orvela::agent
