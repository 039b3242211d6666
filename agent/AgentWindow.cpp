/*
 * Sets up an unmapped X window as a mailbox and turns its client messages into integer commands
 * for one callback. The constructor interns the atoms that HandleEvent later compares with, so an
 * incoming message is recognised without asking the server again.
 */
#include "agent/AgentWindow.h"

#include "agent/AgentResources.h"
#include "agent/X11Ui.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>

namespace orvela::agent {

AgentWindow::AgentWindow(Display* display, CommandHandler on_command)
    : m_display(display), m_on_command(std::move(on_command)),
      m_command_atom(XInternAtom(display, COMMAND_ATOM, False)),
      m_protocols_atom(XInternAtom(display, "WM_PROTOCOLS", False)),
      m_delete_atom(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      m_window(XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 16, 16, 0, 0, 0)) {
    const std::string title(AGENT_WINDOW_TITLE);
    XStoreName(m_display, m_window, title.c_str());
    // Clients that follow EWMH read this UTF-8 title, others the WM_NAME stored above, so both
    // carry the same text.
    XChangeProperty(m_display, m_window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    SetWindowClass(m_display, m_window, "agent");
    XSetWMProtocols(m_display, m_window, &m_delete_atom, 1);
    // Xlib buffers requests; without the flush the window and its title could stay unknown to
    // other programs for a while.
    XFlush(m_display);
}

AgentWindow::~AgentWindow() {
    XDestroyWindow(m_display, m_window);
}

bool AgentWindow::HandleEvent(const XEvent& event) {
    if (event.xany.window != m_window)
        return false;
    // Format 32 makes data.l the valid view of the message data. Other events of this window are
    // dropped, yet count as taken.
    if (event.type != ClientMessage || event.xclient.format != 32 || !m_on_command)
        return true;
    if (event.xclient.message_type == m_command_atom)
        m_on_command(static_cast<int>(event.xclient.data.l[0]));
    else if (event.xclient.message_type == m_protocols_atom &&
             static_cast<Atom>(event.xclient.data.l[0]) == m_delete_atom)
        m_on_command(COMMAND_EXIT);
    return true;
}

} // namespace orvela::agent
