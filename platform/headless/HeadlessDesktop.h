#pragma once
// The shared world of one or more headless programs: the virtual clock, the
// screen, the clipboard, the window stacking order, the active window, the mouse
// capture and the named instance locks. Two HeadlessPlatform objects on one
// desktop behave like two programs on one display, in a single test process.

#include "platform/Geometry.h"
#include "platform/NativeWindow.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace orvela {

class HeadlessPlatform;
class HeadlessWindow;

class HeadlessDesktop {
public:
    explicit HeadlessDesktop(Size screen_size = {1280, 1024});
    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

    std::uint64_t Now() const { return m_now; }
    Size ScreenSize() const { return m_screen_size; }
    // Moves the clock forward, firing every due timer of every program in time
    // order (the clock reads each timer's due time while it fires).
    void AdvanceTime(std::uint64_t milliseconds);
    // Delivers the waiting events of every program.
    void ProcessPendingEvents();

    // Windows of every program, bottom of the stacking order first.
    const std::vector<HeadlessWindow*>& Windows() const { return m_windows; }
    // The visible window under a screen point (topmost first), or null.
    HeadlessWindow* WindowAt(Point screen_point) const;
    HeadlessWindow* FindWindow(WindowHandle handle) const;
    HeadlessWindow* ActiveWindow() const { return m_active; }
    HeadlessWindow* CaptureWindow() const { return m_capture; }
    Point CursorPosition() const { return m_cursor; }

    std::string clipboard; // Latin-1, as programs see it

    // --- For the headless backend ---

    WindowHandle NextHandle() { return ++m_last_handle; }
    void AddProgram(HeadlessPlatform* program);
    void RemoveProgram(HeadlessPlatform* program);
    void AddWindow(HeadlessWindow* window);
    void RemoveWindow(HeadlessWindow* window);
    void Raise(HeadlessWindow* window);
    void Activate(HeadlessWindow* window); // null deactivates all
    void SetCapture(HeadlessWindow* window) { m_capture = window; }
    void SetCursorPosition(Point position) { m_cursor = position; }
    bool TakeLock(const std::string& name) { return m_locks.insert(name).second; }
    void ReleaseLock(const std::string& name) { m_locks.erase(name); }

private:
    Size m_screen_size;
    std::uint64_t m_now = 0;
    WindowHandle m_last_handle = 0;
    Point m_cursor;
    std::vector<HeadlessPlatform*> m_programs;
    std::vector<HeadlessWindow*> m_windows;
    HeadlessWindow* m_active = nullptr;
    HeadlessWindow* m_capture = nullptr;
    std::set<std::string> m_locks;
};

} // namespace orvela
