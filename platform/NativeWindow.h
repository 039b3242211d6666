#pragma once
// One borderless window of the desktop: exact position and size in screen
// pixels, shown by presenting rectangles of a 24-bit back buffer that its owner
// composes. Reports input and requests through its event handler. Does not keep
// a copy of the picture for its owner: a Paint event asks for it again.

#include "platform/Events.h"
#include "platform/Geometry.h"
#include "platform/PixelView.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// Identifies a top-level window across programs (an X window id on X11, a
// registry number in the headless backend). 0 is no window.
using WindowHandle = std::uint64_t;

enum class WindowKind {
    TopLevel, // borderless top-level window, in the task list, managed by the desktop
    Popup,    // menu or tooltip: no decoration, not managed, not in the task list
};

enum class CursorShape { Arrow, Hand, IBeam, Wait, Move, SizeNWSE, SizeWE, SizeNS };

// The picture the desktop shows for a window (task list, window switcher):
// width x height pixels 0xAARRGGBB, top row first, alpha not premultiplied
// (0 invisible, 255 opaque).
struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    bool IsValid() const {
        return width > 0 && height > 0 &&
               argb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

struct WindowOptions {
    std::string title; // Latin-1
    Rect bounds;       // screen coordinates of the client area
    WindowKind kind = WindowKind::TopLevel;
    bool topmost = false;
    // A top-level window that belongs to another (a side panel) stays out of
    // the task list.
    bool in_task_list = true;
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // The handle other programs find this window by.
    virtual WindowHandle Handle() const = 0;
    // Replaces the receiver of this window's events (an empty handler drops them).
    virtual void SetEventHandler(WindowEventHandler handler) = 0;

    // Sets the title (Latin-1) that FindTopLevelWindow matches.
    virtual void SetTitle(std::string_view latin1) = 0;
    // The current title, Latin-1.
    virtual std::string Title() const = 0;

    // Moves and sizes the client area to exactly these screen coordinates.
    virtual void SetBounds(const Rect& screen_bounds) = 0;
    // The client area in screen coordinates.
    virtual Rect Bounds() const = 0;

    // Maps the window; a top-level window also becomes active, a popup does not.
    virtual void Show() = 0;
    // Unmaps the window; it keeps its handle, title and timers.
    virtual void Hide() = 0;
    // Whether the window is shown.
    virtual bool IsVisible() const = 0;
    // Whether the window is the active one (receives the keyboard).
    virtual bool IsActive() const = 0;
    // Sets the window's icon; a picture that is not valid is ignored.
    virtual void SetIcon(const IconPicture& icon) = 0;
    // Keeps the window above all normal windows while on.
    virtual void SetTopmost(bool topmost) = 0;
    // Raises the window and makes it active.
    virtual void BringToFront() = 0;

    // Cursor shown while the pointer is over this window.
    virtual void SetCursor(CursorShape shape) = 0;
    // Sends every mouse event to this window until ReleaseMouse, wherever the pointer is.
    virtual void CaptureMouse() = 0;
    // Ends a capture of this window; nothing happens without one.
    virtual void ReleaseMouse() = 0;
    // Whether this window holds the mouse capture.
    virtual bool HasMouseCapture() const = 0;

    // Starts or restarts timer `timer_id` of this window, firing every interval_ms.
    virtual void SetTimer(int timer_id, int interval_ms) = 0;
    // Stops the timer; unknown ids are ignored.
    virtual void KillTimer(int timer_id) = 0;
    // Lets a running timer rest while the window is still: it next fires after
    // delay_ms (never, when negative) instead of its interval. Any event other
    // than a timer that reaches a window of the program, and the pointer entering
    // or leaving one, brings every resting timer back to its interval, since
    // input may change what any window shows.
    virtual void RestTimer(int timer_id, int delay_ms) = 0;

    // Copies the rectangles (window coordinates, clipped to both sizes) of the
    // back buffer unscaled to the same place in the window.
    virtual void Present(ConstPixelView back_buffer, std::span<const Rect> rects) = 0;
    // Queues a Paint event for the area (merged with pending ones).
    virtual void Invalidate(const Rect& area) = 0;
};

} // namespace orvela
