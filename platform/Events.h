#pragma once
// What a native window reports to its owner: mouse, keyboard, activation, close
// and paint requests, timer expiries and posted command codes. Key codes use the
// classic desktop virtual-key numbering so that the application's key tables read
// as written; characters are 8-bit Latin-1.

#include "platform/Geometry.h"

#include <cstdint>
#include <functional>

namespace orvela {

// Modifier bits carried by mouse and keyboard events.
inline constexpr int MODIFIER_SHIFT = 1;
inline constexpr int MODIFIER_CONTROL = 2;
inline constexpr int MODIFIER_ALT = 4;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A', '0').
namespace KeyCode {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ALT = 18;
inline constexpr int PAUSE = 19;
inline constexpr int CAPS_LOCK = 20;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int PAGE_UP = 33;
inline constexpr int PAGE_DOWN = 34;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int INSERT = 45;
inline constexpr int DELETE = 46;
inline constexpr int NUMPAD_0 = 96; // NUMPAD_0 + n for the digit n
inline constexpr int MULTIPLY = 106;
inline constexpr int ADD = 107;
inline constexpr int SUBTRACT = 109;
inline constexpr int DECIMAL = 110;
inline constexpr int DIVIDE = 111;
inline constexpr int F1 = 112; // F1 + n - 1 for Fn, up to F12 = 123
inline constexpr int F12 = 123;
inline constexpr int NUM_LOCK = 144;
inline constexpr int SCROLL_LOCK = 145;
inline constexpr int OEM_SEMICOLON = 186; // ;:
inline constexpr int OEM_PLUS = 187;      // =+
inline constexpr int OEM_COMMA = 188;     // ,<
inline constexpr int OEM_MINUS = 189;     // -_
inline constexpr int OEM_PERIOD = 190;    // .>
inline constexpr int OEM_SLASH = 191;     // /?
inline constexpr int OEM_BACKQUOTE = 192; // `~
inline constexpr int OEM_OPEN_BRACKET = 219;
inline constexpr int OEM_BACKSLASH = 220;
inline constexpr int OEM_CLOSE_BRACKET = 221;
inline constexpr int OEM_QUOTE = 222;
} // namespace KeyCode

enum class MouseButton { Left, Right, Middle };

enum class WindowEventType {
    MouseDown,    // button pressed (the second press of a double click is DoubleClick)
    MouseUp,      // button released
    MouseMove,    // pointer moved over the window, or anywhere while captured
    DoubleClick,  // second press of a double click, in place of its MouseDown
    MouseWheel,   // wheel turned; wheel_delta > 0 away from the user, in notches
    KeyDown,      // key pressed or auto-repeated (repeat set)
    KeyUp,        // key released
    Character,    // one 8-bit character typed (after KeyDown of the same stroke)
    Activate,     // the window became the active window (keyboard goes to it)
    Deactivate,   // the window stopped being the active window
    CloseRequest, // the desktop or another program asks the window to close
    Paint,        // the area must be painted again (exposed, or invalidated)
    Timer,        // a timer of this window expired
    Command,      // a command code was posted to the window
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Paint;
    Point position;        // mouse events: window coordinates
    Point screen_position; // mouse events: screen coordinates
    MouseButton button = MouseButton::Left;
    int modifiers = 0;          // MODIFIER_* bits, for mouse and keyboard events
    int key_code = 0;           // KeyDown, KeyUp: virtual-key code
    bool repeat = false;        // KeyDown: auto-repeat of a held key
    std::uint8_t character = 0; // Character: Latin-1 code
    int wheel_delta = 0;        // MouseWheel
    Rect area;                  // Paint: window coordinates
    int timer_id = 0;           // Timer
    int command_code = 0;       // Command
};

// Receives every event of one window, on the user-interface thread.
using WindowEventHandler = std::function<void(const WindowEvent&)>;

} // namespace orvela
