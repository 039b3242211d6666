// HeadlessWindow: bounds, visibility, stacking, capture and timers kept on the
// desktop; Present copies into the window's own picture for tests to read.
#include "platform/headless/HeadlessWindow.h"

#include "platform/headless/FrameDump.h"
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orvela {

// Holds one window's state in memory, while stacking, activation, capture and the clock stay with
// the desktop shared by all programs. Damage leaves through Invalidate as a Paint event posted to
// the owning platform, Deliver hands events to the program's handler, and Present copies the drawn
// pixels into m_picture for Pixel and Picture to read. Construction registers a raw pointer with
// both desktop and platform and destruction withdraws it, so the platform must outlive the window.
HeadlessWindow::HeadlessWindow(HeadlessPlatform& owner, WindowHandle handle,
                               const WindowOptions& options)
    : m_owner(owner), m_handle(handle), m_kind(options.kind), m_in_task_list(options.in_task_list),
      m_title(options.title), m_bounds(options.bounds), m_topmost(options.topmost) {
    // Three bytes per pixel with no row padding, so a 4 by 2 window takes 24 bytes. A negative
    // width or height counts as zero.
    m_picture.assign(
        static_cast<size_t>(std::max(0, m_bounds.Width())) * std::max(0, m_bounds.Height()) * 3, 0);
    m_owner.Desktop().AddWindow(this);
    m_owner.NoteWindow(this);
}

HeadlessWindow::~HeadlessWindow() {
    m_owner.Desktop().RemoveWindow(this);
    m_owner.ForgetWindow(this);
}

void HeadlessWindow::SetEventHandler(WindowEventHandler handler) {
    m_handler = std::move(handler);
}

void HeadlessWindow::SetBounds(const Rect& screen_bounds) {
    // A pure move keeps the picture and posts no Paint.
    const bool resized =
        screen_bounds.Width() != m_bounds.Width() || screen_bounds.Height() != m_bounds.Height();
    m_bounds = screen_bounds;
    if (!resized)
        return;
    // The old pixels are dropped, not rescaled. A hidden window needs no Paint here because Show
    // invalidates the whole area.
    m_picture.assign(
        static_cast<size_t>(std::max(0, m_bounds.Width())) * std::max(0, m_bounds.Height()) * 3, 0);
    if (m_visible)
        Invalidate({0, 0, m_bounds.Width(), m_bounds.Height()});
}

void HeadlessWindow::Show() {
    if (!m_visible) {
        m_visible = true;
        Invalidate({0, 0, m_bounds.Width(), m_bounds.Height()});
    }
    m_owner.Desktop().Raise(this);
    // Only a top-level window takes activation on Show; other kinds leave the active window as it
    // is.
    if (m_kind == WindowKind::TopLevel)
        m_owner.Desktop().Activate(this);
}

void HeadlessWindow::Hide() {
    if (!m_visible)
        return;
    m_visible = false;
    // The capture window gets mouse input first, so a hidden window must not keep it.
    ReleaseMouse();
    if (IsActive())
        m_owner.Desktop().Activate(nullptr);
}

bool HeadlessWindow::IsActive() const {
    return m_owner.Desktop().ActiveWindow() == this;
}

void HeadlessWindow::SetIcon(const IconPicture& icon) {
    if (icon.IsValid())
        m_icon = icon;
}

void HeadlessWindow::SetTopmost(bool topmost) {
    m_topmost = topmost;
    m_owner.Desktop().Raise(this);
}

void HeadlessWindow::BringToFront() {
    if (!m_visible) {
        m_visible = true;
        Invalidate({0, 0, m_bounds.Width(), m_bounds.Height()});
    }
    m_owner.Desktop().Raise(this);
    // Unlike Show, this activates a window of any kind.
    m_owner.Desktop().Activate(this);
}

void HeadlessWindow::CaptureMouse() {
    m_owner.Desktop().SetCapture(this);
}

void HeadlessWindow::ReleaseMouse() {
    // Another window's capture is left alone.
    if (HasMouseCapture())
        m_owner.Desktop().SetCapture(nullptr);
}

bool HeadlessWindow::HasMouseCapture() const {
    return m_owner.Desktop().CaptureWindow() == this;
}

void HeadlessWindow::SetTimer(int timer_id, int interval_ms) {
    // A zero interval would fire forever within one instant.
    interval_ms = std::max(1, interval_ms);
    // Setting an existing id restarts it and ends its rest. At time 1000 an interval of 250 is due
    // at 1250.
    m_timers[timer_id] = {interval_ms,
                          m_owner.Desktop().Now() + static_cast<std::uint64_t>(interval_ms)};
}

void HeadlessWindow::KillTimer(int timer_id) {
    m_timers.erase(timer_id);
}

void HeadlessWindow::RestTimer(int timer_id, int delay_ms) {
    auto found = m_timers.find(timer_id);
    if (found == m_timers.end())
        return;
    found->second.resting = true;
    // A negative delay parks the timer until WakeTimers; the interval is kept for that moment.
    found->second.due = delay_ms < 0
                            ? std::numeric_limits<std::uint64_t>::max()
                            : m_owner.Desktop().Now() + static_cast<std::uint64_t>(delay_ms);
}

void HeadlessWindow::WakeTimers() {
    for (auto& [id, timer] : m_timers) {
        if (!timer.resting)
            continue;
        timer.resting = false;
        // Waking can only bring a timer forward. With interval 50 at time 1000, a due time of 1400
        // becomes 1050, but 1020 stays.
        timer.due = std::min(timer.due, m_owner.Desktop().Now() +
                                            static_cast<std::uint64_t>(timer.interval_ms));
    }
}

bool HeadlessWindow::TimerRests(int timer_id) const {
    auto found = m_timers.find(timer_id);
    return found != m_timers.end() && found->second.resting;
}

// Zero is unambiguous, since SetTimer never stores less than 1.
int HeadlessWindow::TimerInterval(int timer_id) const {
    auto found = m_timers.find(timer_id);
    return found == m_timers.end() ? 0 : found->second.interval_ms;
}

void HeadlessWindow::Present(ConstPixelView back_buffer, std::span<const Rect> rects) {
    ++m_present_count;
    // The back buffer may differ in size from the window, so copying stays inside both.
    const Rect limit = Rect{0, 0, m_bounds.Width(), m_bounds.Height()}.Intersected(
        {0, 0, back_buffer.width, back_buffer.height});
    for (const Rect& rect : rects) {
        const Rect clipped = rect.Intersected(limit);
        if (clipped.IsEmpty() || back_buffer.pixels == nullptr)
            continue;
        m_presented_rects.push_back(clipped);
        for (int y = clipped.top; y < clipped.bottom; ++y) {
            // Rows are copied singly because the two strides can differ. In a window 100 wide,
            // left 10 on row 2 starts at byte 630.
            std::memcpy(
                m_picture.data() + (static_cast<size_t>(y) * m_bounds.Width() + clipped.left) * 3,
                back_buffer.Row(y) + clipped.left * 3, static_cast<size_t>(clipped.Width()) * 3);
        }
    }
    if (const std::string folder = FrameDump::Folder(); !folder.empty())
        FrameDump::WritePng(folder + "/" + std::to_string(m_handle) + "-" +
                                std::to_string(m_present_count) + ".png",
                            Picture());
}

void HeadlessWindow::Invalidate(const Rect& area) {
    const Rect clipped = area.Intersected({0, 0, m_bounds.Width(), m_bounds.Height()});
    if (clipped.IsEmpty())
        return;
    WindowEvent event;
    event.type = WindowEventType::Paint;
    event.area = clipped;
    m_owner.Post(this, event);
}

std::uint32_t HeadlessWindow::Pixel(int x, int y) const {
    // Outside points read as 0, the same as black.
    if (!Rect{0, 0, m_bounds.Width(), m_bounds.Height()}.Contains(x, y))
        return 0;
    return LoadColour(m_picture.data() + (static_cast<size_t>(y) * m_bounds.Width() + x) * 3);
}

// The view points into m_picture without copying, so a resize or destruction leaves it dangling.
ConstPixelView HeadlessWindow::Picture() const {
    return {m_picture.data(), m_bounds.Width(), m_bounds.Height(), m_bounds.Width() * 3};
}

void HeadlessWindow::ClearPresentLog() {
    m_presented_rects.clear();
    m_present_count = 0;
}

// Without a handler the event is dropped. No member may be touched after the handler returns.
void HeadlessWindow::Deliver(const WindowEvent& event) {
    // A handler may destroy its window, so it runs from a copy.
    if (WindowEventHandler handler = m_handler)
        handler(event);
}

} // namespace orvela
