// HeadlessDesktop: the virtual clock and timers across programs, the stacking
// order, activation and capture.
#include "platform/headless/HeadlessDesktop.h"

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"

#include <algorithm>

namespace orvela {

// Keeps the state that several programs share and moves their virtual time. AdvanceTime alternates
// between delivering waiting events and posting the next due timer, so handlers run at the timer's
// own time. m_windows is ordered bottom to top with topmost windows at the end; Raise keeps that
// order and WindowAt reads it backwards. Programs and windows are held as plain pointers, so they
// must be removed before they go away.
HeadlessDesktop::HeadlessDesktop(Size screen_size) : m_screen_size(screen_size) {}

void HeadlessDesktop::AdvanceTime(std::uint64_t milliseconds) {
    const std::uint64_t target = m_now + milliseconds;
    for (;;) {
        ProcessPendingEvents();
        // The earliest due timer of any window; ties go to the lower window, then timer id.
        HeadlessWindow* due_window = nullptr;
        int due_id = 0;
        // With the strict comparison below, this includes timers due exactly at the target:
        // advancing from 0 by 100 fires one due at 100 but not at 101.
        std::uint64_t due_time = target + 1;
        for (HeadlessWindow* window : m_windows) {
            for (auto& [id, timer] : window->Timers()) {
                if (timer.due < due_time) {
                    due_time = timer.due;
                    due_window = window;
                    due_id = id;
                }
            }
        }
        if (due_window == nullptr)
            break;
        // A timer can be overdue after a nested run moved the clock, and time must not go
        // backwards.
        m_now = std::max(m_now, due_time);
        HeadlessWindow::Timer& timer = due_window->Timers()[due_id];
        // Counted from the due time, not from the clock, so the rhythm holds: a 30 ms timer first
        // due at 30 fires at 30, 60 and 90 during an advance of 100.
        timer.due += static_cast<std::uint64_t>(timer.interval_ms);
        timer.resting = false;
        WindowEvent event;
        event.type = WindowEventType::Timer;
        event.timer_id = due_id;
        due_window->Owner().Post(due_window, event);
    }
    // A modal run inside a timer event may have advanced the clock further already.
    m_now = std::max(m_now, target);
    ProcessPendingEvents();
}

void HeadlessDesktop::ProcessPendingEvents() {
    // A program may end another's window while its events run, so the list is copied.
    std::vector<HeadlessPlatform*> programs = m_programs;
    for (HeadlessPlatform* program : programs) {
        // Looks the pointer up in the live list before using it, because an earlier program's
        // events may have removed this one.
        if (std::find(m_programs.begin(), m_programs.end(), program) != m_programs.end())
            program->ProcessPendingEvents();
    }
}

HeadlessWindow* HeadlessDesktop::WindowAt(Point screen_point) const {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if ((*it)->IsVisible() && (*it)->Bounds().Contains(screen_point.x, screen_point.y))
            return *it;
    }
    return nullptr;
}

HeadlessWindow* HeadlessDesktop::FindWindow(WindowHandle handle) const {
    for (HeadlessWindow* window : m_windows) {
        if (window->Handle() == handle)
            return window;
    }
    return nullptr;
}

void HeadlessDesktop::AddProgram(HeadlessPlatform* program) {
    m_programs.push_back(program);
}

void HeadlessDesktop::RemoveProgram(HeadlessPlatform* program) {
    std::erase(m_programs, program);
}

void HeadlessDesktop::AddWindow(HeadlessWindow* window) {
    m_windows.push_back(window);
    // Moves the new window from the end of the list to its proper place below the topmost windows.
    Raise(window);
}

void HeadlessDesktop::RemoveWindow(HeadlessWindow* window) {
    std::erase(m_windows, window);
    // Clears the pointers directly, so no Deactivate is posted to a window that is going away.
    if (m_active == window)
        m_active = nullptr;
    if (m_capture == window)
        m_capture = nullptr;
}

void HeadlessDesktop::Raise(HeadlessWindow* window) {
    std::erase(m_windows, window);
    // Topmost windows stay above the others.
    auto first_topmost = std::find_if(m_windows.begin(), m_windows.end(),
                                      [](HeadlessWindow* other) { return other->IsTopmost(); });
    if (window->IsTopmost())
        m_windows.push_back(window);
    else
        m_windows.insert(first_topmost, window);
}

void HeadlessDesktop::Activate(HeadlessWindow* window) {
    if (m_active == window)
        return;
    HeadlessWindow* previous = m_active;
    // Changed before the events are posted, so handlers already see the new active window.
    m_active = window;
    if (previous != nullptr) {
        WindowEvent event;
        event.type = WindowEventType::Deactivate;
        previous->Owner().Post(previous, event);
    }
    if (window != nullptr) {
        WindowEvent event;
        event.type = WindowEventType::Activate;
        window->Owner().Post(window, event);
    }
}

} // namespace orvela
