#pragma once
// A window of the headless desktop: its picture is a pixel buffer that tests
// read, filled only by Present. Keeps its bounds, visibility, cursor, capture and
// timers; all input reaches it through HeadlessPlatform, which routes it.

#include "platform/NativeWindow.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvela {

class HeadlessPlatform;

class HeadlessWindow final : public NativeWindow {
public:
    HeadlessWindow(HeadlessPlatform& owner, WindowHandle handle, const WindowOptions& options);
    ~HeadlessWindow() override;

    WindowHandle Handle() const override { return m_handle; }
    void SetEventHandler(WindowEventHandler handler) override;
    void SetTitle(std::string_view latin1) override { m_title = latin1; }
    std::string Title() const override { return m_title; }
    void SetBounds(const Rect& screen_bounds) override;
    Rect Bounds() const override { return m_bounds; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return m_visible; }
    bool IsActive() const override;
    void SetIcon(const IconPicture& icon) override;
    void SetTopmost(bool topmost) override;
    void BringToFront() override;
    void SetCursor(CursorShape shape) override { m_cursor = shape; }
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasMouseCapture() const override;
    void SetTimer(int timer_id, int interval_ms) override;
    void KillTimer(int timer_id) override;
    void RestTimer(int timer_id, int delay_ms) override;
    void Present(ConstPixelView back_buffer, std::span<const Rect> rects) override;
    void Invalidate(const Rect& area) override;

    // --- For tests ---

    // Colour 0xRRGGBB of a pixel of the window's picture (black until presented).
    std::uint32_t Pixel(int x, int y) const;
    // The window's picture, BGR like every back buffer.
    ConstPixelView Picture() const;
    // Rectangles of every Present call since the last ClearPresentLog, clipped.
    const std::vector<Rect>& PresentedRects() const { return m_presented_rects; }
    int PresentCount() const { return m_present_count; }
    void ClearPresentLog();
    CursorShape Cursor() const { return m_cursor; }
    bool IsTopmost() const { return m_topmost; }
    // The icon last set (empty until one is).
    const IconPicture& Icon() const { return m_icon; }
    WindowKind Kind() const { return m_kind; }
    bool InTaskList() const { return m_in_task_list; }
    HeadlessPlatform& Owner() const { return m_owner; }
    // Interval of a running timer, 0 when it does not run.
    int TimerInterval(int timer_id) const;

    // --- For the headless backend ---

    struct Timer {
        int interval_ms = 0;
        std::uint64_t due = 0;
        bool resting = false;
    };
    std::map<int, Timer>& Timers() { return m_timers; }
    // Brings resting timers back to their interval.
    void WakeTimers();
    // Whether the timer rests (for tests).
    bool TimerRests(int timer_id) const;
    void Deliver(const WindowEvent& event);
    bool HasEventHandler() const { return static_cast<bool>(m_handler); }

private:
    HeadlessPlatform& m_owner;
    WindowHandle m_handle;
    WindowKind m_kind;
    bool m_in_task_list;
    std::string m_title;
    Rect m_bounds;
    bool m_visible = false;
    bool m_topmost = false;
    CursorShape m_cursor = CursorShape::Arrow;
    WindowEventHandler m_handler;
    std::vector<std::uint8_t> m_picture;
    IconPicture m_icon;
    std::vector<Rect> m_presented_rects;
    int m_present_count = 0;
    std::map<int, Timer> m_timers;
};

} // namespace orvela
