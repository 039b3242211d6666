#include "agent/TrayAgent.h"

#include "agent/AgentResources.h"

namespace orvela::agent {

TrayAgent::TrayAgent(TrayShell& shell, CalculatorServices& calculator)
    : m_calculator(calculator), m_icon(shell) {}

void TrayAgent::Start() {
    m_icon.Create(TRAY_ICON_ID);
    m_icon.SetTip(TRAY_TIP);
    auto show = [this](unsigned) { ShowCalculator(); };
    m_icon.SetLeftDownHandler(show);
    m_icon.SetLeftDoubleClickHandler(show);
}

void TrayAgent::HandleCommand(int command, Milliseconds now) {
    if (m_finished)
        return;
    switch (command) {
    case COMMAND_EXIT:
    case COMMAND_CLOSE:
        // The calculator is left as it is; only the agent and its icon go.
        m_icon.Destroy();
        m_restart_deadline.reset();
        m_finished = true;
        break;
    case COMMAND_RESTART:
        m_restart_deadline = now + RESTART_WAIT_LIMIT;
        m_next_restart_poll = now;
        PollRestart(now);
        break;
    case COMMAND_SHOW_HIDE:
        ShowOrHideCalculator();
        break;
    default:
        break;
    }
}

void TrayAgent::ShowCalculator() {
    if (const WindowId window = m_calculator.FindCalculatorWindow()) {
        m_calculator.BringToFront(window);
        return;
    }
    m_calculator.StartCalculator();
    // Whoever started it, a pending restart is served.
    m_restart_deadline.reset();
}

bool TrayAgent::HandleHotkey() {
    if (m_finished)
        return false;
    const WindowId window = m_calculator.FindCalculatorWindow();
    if (window != 0 && m_calculator.HasFocus(window)) {
        m_calculator.PostCloseRequest(window);
        return false;
    }
    ShowCalculator();
    return true;
}

void TrayAgent::ShowOrHideCalculator() {
    if (const WindowId window = m_calculator.FindCalculatorWindow())
        m_calculator.PostCloseRequest(window);
    else
        ShowCalculator();
}

void TrayAgent::Tick(Milliseconds now) {
    if (m_restart_deadline && now >= m_next_restart_poll)
        PollRestart(now);
}

// The calculator asked for a restart and is closing: start it once its window
// has gone. A calculator that never closes is given up on after the limit,
// so that a stuck one is not joined by a second.
void TrayAgent::PollRestart(Milliseconds now) {
    if (m_calculator.FindCalculatorWindow() == 0) {
        ShowCalculator();
        return;
    }
    if (now >= *m_restart_deadline) {
        m_restart_deadline.reset();
        return;
    }
    m_next_restart_poll = now + RESTART_POLL_INTERVAL;
}

std::optional<Milliseconds> TrayAgent::NextTick() const {
    if (!m_restart_deadline)
        return std::nullopt;
    return m_next_restart_poll;
}

} // namespace orvela::agent
