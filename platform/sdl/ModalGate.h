#pragma once
// Keeps the other windows of the program from input while one window runs
// modally (a message box): their mouse and keyboard events are dropped, their
// timers wait, and their close requests, posted commands and the program's
// quit request are held back until the modal run ends; paints and focus
// changes still reach them. Windows are named by their SDL ids; the gate
// holds no window and delivers nothing itself.

#include "platform/Events.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orvela {

class ModalGate {
public:
    enum class Routing { Deliver, HoldBack, Drop };
    struct HeldEvent {
        std::uint32_t window = 0;
        WindowEvent event;
    };

    // Starts a modal run of the window; returns the modal window it
    // interrupts (0 for none), to be given back to End.
    std::uint32_t Begin(std::uint32_t window);
    // Ends the innermost modal run; `previous` is modal again (0: no run is left).
    void End(std::uint32_t previous);
    // The window that runs modally now, 0 when none does.
    std::uint32_t ModalWindow() const { return m_modal; }

    // What becomes of an event of this type for the window.
    Routing RoutingFor(std::uint32_t window, WindowEventType type) const;
    // Whether the window's timers run (they wait while another window is modal).
    bool TimersRun(std::uint32_t window) const { return m_modal == 0 || window == m_modal; }

    void HoldBack(std::uint32_t window, const WindowEvent& event);
    // The program was asked to quit during a modal run.
    void HoldBackQuit() { m_quit_held_back = true; }
    // Whether held-back events wait for delivery now that no modal run is left.
    bool HasReleasedEvents() const {
        return m_modal == 0 && (!m_held_back.empty() || m_quit_held_back);
    }
    // The held-back events in their order, once no modal run is left (else
    // nothing); taken and forgotten.
    std::vector<HeldEvent> TakeReleasedEvents();
    // Whether a quit request was held back and is released now; taken.
    bool TakeReleasedQuit();

private:
    std::uint32_t m_modal = 0;
    std::vector<HeldEvent> m_held_back;
    bool m_quit_held_back = false;
};

} // namespace orvela
