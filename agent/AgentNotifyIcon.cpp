/*
 * Runs the base icon's handling of an event first and then calls the one callback that belongs to
 * it, passing the icon's id.
 */
#include "agent/AgentNotifyIcon.h"

namespace orvela::agent {

void AgentNotifyIcon::HandleMessage(TrayEvent event) {
    CNotifyIcon::HandleMessage(event);
    if (!Created())
        return;
    const IconHandler* handler = nullptr;
    switch (event) {
    case TrayEvent::MouseMove:
        handler = &m_mouse_move;
        break;
    case TrayEvent::LeftDown:
        handler = &m_left_down;
        break;
    case TrayEvent::LeftUp:
        handler = &m_left_up;
        break;
    case TrayEvent::LeftDoubleClick:
        handler = &m_left_double_click;
        break;
    case TrayEvent::RightDown:
        handler = &m_right_down;
        break;
    case TrayEvent::RightDoubleClick:
        handler = &m_right_double_click;
        break;
    case TrayEvent::TaskbarCreated:
    // The base call above has already answered these two; leaving the handler null keeps a right
    // click from being answered twice.
    case TrayEvent::RightUp:
        break;
    }
    if (handler != nullptr && *handler)
        (*handler)(IconId());
}

} // namespace orvela::agent
