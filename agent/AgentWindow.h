#pragma once
// The agent's hidden top-level window, titled "Orvela CalculatorAgent": the
// calculator finds it by that title and posts it command codes as
// "_ORVELA_COMMAND" client messages. A close request (WM_DELETE_WINDOW) counts
// as command 1. The window is never mapped.

#include <X11/Xlib.h>

#include <functional>

namespace orvela::agent {

class AgentWindow {
public:
    using CommandHandler = std::function<void(int command)>;
    // Message type of the command codes, as the calculator sends them.
    static constexpr const char* COMMAND_ATOM = "_ORVELA_COMMAND";

    AgentWindow(Display* display, CommandHandler on_command);
    ~AgentWindow();
    AgentWindow(const AgentWindow&) = delete;
    AgentWindow& operator=(const AgentWindow&) = delete;

    // Takes the window's client messages; false for events of other windows.
    bool HandleEvent(const XEvent& event);
    Window Handle() const { return m_window; }

private:
    Display* m_display;
    CommandHandler m_on_command;
    Atom m_command_atom;
    Atom m_protocols_atom;
    Atom m_delete_atom;
    Window m_window;
};

} // namespace orvela::agent
