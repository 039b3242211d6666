#pragma once
// The agent's hidden window as a model: owns the tray icon, carries out the
// commands that reach the window (from the calculator or the tray menu), and
// runs the restart wait. Knows neither X nor processes: the calculator is
// reached through CalculatorServices and the tray through TrayShell. Time is
// passed in, so tests drive it with a virtual clock.

#include "agent/AgentNotifyIcon.h"
#include "agent/CalculatorServices.h"

#include <chrono>
#include <optional>

namespace orvela::agent {

using Milliseconds = std::chrono::milliseconds;

class TrayAgent {
public:
    // How often the restart wait looks for the calculator's window, and when it gives up.
    static constexpr Milliseconds RESTART_POLL_INTERVAL{100};
    static constexpr Milliseconds RESTART_WAIT_LIMIT{10'000};

    TrayAgent(TrayShell& shell, CalculatorServices& calculator);

    // Puts the icon into the tray with its tip and wires the left clicks.
    void Start();
    // Carries out a command of the window; unknown codes are ignored.
    void HandleCommand(int command, Milliseconds now);
    // An event of the tray for the icon.
    void HandleTrayEvent(TrayEvent event) { m_icon.HandleMessage(event); }
    // Runs the restart wait's next look when it is due.
    void Tick(Milliseconds now);
    // When Tick wants to run next; none while nothing is pending.
    std::optional<Milliseconds> NextTick() const;

    // Raises the calculator's window when there is one, else starts the calculator.
    void ShowCalculator();
    // The global hotkey: starts the calculator, brings it to the front when it
    // runs without the focus, and closes it (as its own auto-close does) when it
    // has the focus. True when the calculator comes to the front (started or raised).
    bool HandleHotkey();

    bool Finished() const { return m_finished; }
    bool WaitingForRestart() const { return m_restart_deadline.has_value(); }
    const AgentNotifyIcon& Icon() const { return m_icon; }

private:
    void ShowOrHideCalculator();
    void PollRestart(Milliseconds now);

    CalculatorServices& m_calculator;
    AgentNotifyIcon m_icon;
    std::optional<Milliseconds> m_restart_deadline;
    Milliseconds m_next_restart_poll{0};
    bool m_finished = false;
};

} // namespace orvela::agent
