#pragma once
// CalculatorServices on an X11 desktop: the calculator's window is found by
// its exact title anywhere in the window tree, closed with WM_DELETE_WINDOW,
// brought to the front through the window manager (or directly without one),
// and the calculator program (a path given at construction) is started through
// a ProgramStarter.

#include "agent/CalculatorServices.h"
#include "agent/ProgramStarter.h"

#include <X11/Xlib.h>

#include <string>
#include <string_view>

namespace orvela::agent {

class X11CalculatorServices final : public CalculatorServices {
public:
    X11CalculatorServices(Display* display, ProgramStarter& starter,
                          std::string calculator_program);

    WindowId FindCalculatorWindow() override;
    void PostCloseRequest(WindowId window) override;
    bool HasFocus(WindowId window) override;
    void BringToFront(WindowId window) override;
    void StartCalculator() override;

    // A window whose title (_NET_WM_NAME, else WM_NAME) is exactly `title`,
    // searched depth first from the root over every window, mapped or not; 0 if none.
    Window FindWindowByTitle(std::string_view title);

private:
    std::string WindowTitle(Window window);
    Window Search(Window window, std::string_view title, int depth);
    bool Exists(Window window);
    bool HasWindowManager();
    // A one-value property of type XA_WINDOW or XA_CARDINAL; 0 when missing.
    unsigned long SingleValue(Window window, Atom property, Atom type);

    Display* m_display;
    ProgramStarter& m_starter;
    std::string m_calculator_program;
    Atom m_protocols_atom;
    Atom m_delete_atom;
    Atom m_active_atom;
    Atom m_supporting_check_atom;
    Atom m_net_name_atom;
    Atom m_utf8_atom;
    Atom m_pid_atom;
};

} // namespace orvela::agent
