#pragma once
// What the agent does to the calculator: find its window by title, ask it to
// close, bring it to the front, start it. The X11 desktop implements it; tests
// use a scripted fake.

#include <cstdint>

namespace orvela::agent {

// A window of another program; 0 is none.
using WindowId = std::uint64_t;

class CalculatorServices {
public:
    virtual ~CalculatorServices() = default;
    // The calculator's main window (found by its exact title), or 0.
    virtual WindowId FindCalculatorWindow() = 0;
    // Posts the window a close request, as a window manager's close button does.
    virtual void PostCloseRequest(WindowId window) = 0;
    // Whether the calculator (this window or another of its program) has the focus.
    virtual bool HasFocus(WindowId window) = 0;
    // Brings the window to the front and gives it the focus.
    virtual void BringToFront(WindowId window) = 0;
    // Starts the calculator program of the working directory; failures are silent.
    virtual void StartCalculator() = 0;
};

} // namespace orvela::agent
