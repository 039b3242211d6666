#pragma once
// The agent's tray icon: a CNotifyIcon that hands each mouse event on the icon
// to a callback of its own. Empty callbacks ignore their event.

#include "agent/CNotifyIcon.h"

namespace orvela::agent {

class AgentNotifyIcon final : public CNotifyIcon {
public:
    using CNotifyIcon::CNotifyIcon;

    void HandleMessage(TrayEvent event) override;

    void SetMouseMoveHandler(IconHandler handler) { m_mouse_move = std::move(handler); }
    void SetLeftDownHandler(IconHandler handler) { m_left_down = std::move(handler); }
    void SetLeftUpHandler(IconHandler handler) { m_left_up = std::move(handler); }
    void SetLeftDoubleClickHandler(IconHandler handler) {
        m_left_double_click = std::move(handler);
    }
    void SetRightDownHandler(IconHandler handler) { m_right_down = std::move(handler); }
    void SetRightDoubleClickHandler(IconHandler handler) {
        m_right_double_click = std::move(handler);
    }

private:
    IconHandler m_mouse_move;
    IconHandler m_left_down;
    IconHandler m_left_up;
    IconHandler m_left_double_click;
    IconHandler m_right_down;
    IconHandler m_right_double_click;
};

} // namespace orvela::agent
