#pragma once
// A native window of the SDL/X11 backend: a borderless SDL window (a popup is
// override-redirect, outside the window manager's control; a message box may
// ask for the window manager's frame instead) whose picture is the
// window surface, filled by Present and sent with SDL_UpdateWindowSurfaceRects.
// No renderer and no GPU context are ever made. Events and timers are run by
// SdlPlatform; the window keeps its handler, timers and pending paint area.

#include "platform/NativeWindow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct SDL_Window;

namespace orvela {

class SdlPlatform;

class SdlWindow final : public NativeWindow {
public:
    // Whether the window manager frames the window with a title bar and borders.
    enum class Frame { Borderless, Decorated };

    // Null (with SDL's reason in `error`) when SDL refuses the window.
    static std::unique_ptr<SdlWindow> Create(SdlPlatform& platform, const WindowOptions& options,
                                             std::string& error, Frame frame = Frame::Borderless);
    ~SdlWindow() override;

    WindowHandle Handle() const override { return m_x_window; }
    void SetEventHandler(WindowEventHandler handler) override { m_handler = std::move(handler); }
    void SetTitle(std::string_view latin1) override;
    std::string Title() const override { return m_title; }
    void SetBounds(const Rect& screen_bounds) override;
    Rect Bounds() const override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    bool IsActive() const override;
    void SetIcon(const IconPicture& icon) override;
    void SetTopmost(bool topmost) override;
    void BringToFront() override;
    void SetCursor(CursorShape shape) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasMouseCapture() const override;
    void SetTimer(int timer_id, int interval_ms) override;
    void KillTimer(int timer_id) override;
    void RestTimer(int timer_id, int delay_ms) override;
    void Present(ConstPixelView back_buffer, std::span<const Rect> rects) override;
    void Invalidate(const Rect& area) override;

    // --- For the SDL backend ---

    struct Timer {
        int interval_ms = 0;
        std::uint64_t due = 0;
        bool resting = false;
    };
    std::uint32_t SdlId() const { return m_sdl_id; }
    SDL_Window* SdlHandle() const { return m_window; }
    std::map<int, Timer>& Timers() { return m_timers; }
    // Brings resting timers back to their interval.
    void WakeTimers();
    CursorShape Cursor() const { return m_cursor; }
    WindowKind Kind() const { return m_kind; }
    // The area waiting for a Paint event, taken (and cleared) by the event loop.
    std::optional<Rect> TakePendingPaint() { return std::exchange(m_pending_paint, std::nullopt); }
    bool HasPendingPaint() const { return m_pending_paint.has_value(); }
    void Deliver(const WindowEvent& event);

private:
    SdlWindow(SdlPlatform& platform, SDL_Window* window, const WindowOptions& options);

    SdlPlatform& m_platform;
    SDL_Window* m_window;
    std::uint32_t m_sdl_id;
    WindowHandle m_x_window = 0;
    WindowKind m_kind;
    bool m_in_task_list = true;
    std::string m_title;
    CursorShape m_cursor = CursorShape::Arrow;
    WindowEventHandler m_handler;
    std::map<int, Timer> m_timers;
    std::optional<Rect> m_pending_paint;
};

} // namespace orvela
