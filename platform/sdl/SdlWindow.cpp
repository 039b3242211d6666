// SdlWindow. Implements: borderless (or framed) top-level and override-redirect
// popup windows at exact bounds, title, show/hide, topmost, raise, cursor shape,
// mouse capture, timers (aligned to their interval so that windows with the
// same interval tick together), Present through the window surface, Invalidate.
#include "platform/sdl/SdlWindow.h"

#include "platform/Latin1.h"
#include "platform/sdl/FrameTrace.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/X11WindowServices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace orvela {

std::unique_ptr<SdlWindow> SdlWindow::Create(SdlPlatform& platform, const WindowOptions& options,
                                             std::string& error, Frame frame) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (frame == Frame::Borderless || options.kind == WindowKind::Popup)
        flags |= SDL_WINDOW_BORDERLESS;
    if (options.kind == WindowKind::Popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (!options.in_task_list)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (options.topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    const Rect& bounds = options.bounds;
    SDL_Window* window =
        SDL_CreateWindow(Latin1ToUtf8(options.title).c_str(), bounds.left, bounds.top,
                         std::max(1, bounds.Width()), std::max(1, bounds.Height()), flags);
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(platform, window, options));
}

SdlWindow::SdlWindow(SdlPlatform& platform, SDL_Window* window, const WindowOptions& options)
    : m_platform(platform), m_window(window), m_sdl_id(SDL_GetWindowID(window)),
      m_kind(options.kind), m_in_task_list(options.in_task_list), m_title(options.title) {
    m_x_window = X11WindowServices::HandleOf(window);
    m_platform.Register(this);
}

SdlWindow::~SdlWindow() {
    if (HasMouseCapture())
        ReleaseMouse();
    m_platform.Unregister(this);
    SDL_DestroyWindow(m_window);
}

void SdlWindow::SetTitle(std::string_view latin1) {
    m_title = latin1;
    SDL_SetWindowTitle(m_window, Latin1ToUtf8(latin1).c_str());
}

void SdlWindow::SetBounds(const Rect& screen_bounds) {
    const Rect current = Bounds();
    const bool move = current.left != screen_bounds.left || current.top != screen_bounds.top;
    const bool resize = current.Width() != std::max(1, screen_bounds.Width()) ||
                        current.Height() != std::max(1, screen_bounds.Height());
    if (!move && !resize)
        return;
    // SDL waits, polling every 10 ms, until the window manager has carried out
    // a move or resize. A hidden top-level window needs no window manager:
    // while override-redirect its geometry changes at once, and the manager
    // reads the flag only when the window is mapped.
    const bool direct = m_kind == WindowKind::TopLevel && !IsVisible();
    if (direct)
        X11WindowServices::SetOverrideRedirect(m_window, true);
    if (move)
        SDL_SetWindowPosition(m_window, screen_bounds.left, screen_bounds.top);
    if (resize)
        SDL_SetWindowSize(m_window, std::max(1, screen_bounds.Width()),
                          std::max(1, screen_bounds.Height()));
    if (direct)
        X11WindowServices::SetOverrideRedirect(m_window, false);
}

Rect SdlWindow::Bounds() const {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &width, &height);
    return Rect::FromSize(x, y, width, height);
}

// A side window (out of the task list) appears beside the window that has the
// keyboard and leaves it there: typing goes on where it was.
void SdlWindow::Show() {
    if (m_kind == WindowKind::TopLevel && !m_in_task_list)
        X11WindowServices::AskNoFocusOnMap(m_window);
    SDL_ShowWindow(m_window);
    if (m_kind == WindowKind::TopLevel && m_in_task_list)
        SDL_RaiseWindow(m_window);
}

void SdlWindow::Hide() {
    if (HasMouseCapture())
        ReleaseMouse();
    SDL_HideWindow(m_window);
}

bool SdlWindow::IsVisible() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
}

bool SdlWindow::IsActive() const {
    return SDL_GetKeyboardFocus() == m_window;
}

void SdlWindow::SetIcon(const IconPicture& icon) {
    if (!icon.IsValid())
        return;
    // SDL reads the pixels during the call (X11 copies them into _NET_WM_ICON).
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.argb.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::SetTopmost(bool topmost) {
    SDL_SetWindowAlwaysOnTop(m_window, topmost ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::BringToFront() {
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void SdlWindow::SetCursor(CursorShape shape) {
    m_cursor = shape;
    if (SDL_GetMouseFocus() == m_window || HasMouseCapture())
        m_platform.ShowCursorShape(shape);
}

void SdlWindow::CaptureMouse() {
    m_platform.SetCaptureWindow(this);
    SDL_CaptureMouse(SDL_TRUE);
}

void SdlWindow::ReleaseMouse() {
    if (!HasMouseCapture())
        return;
    m_platform.SetCaptureWindow(nullptr);
    SDL_CaptureMouse(SDL_FALSE);
}

bool SdlWindow::HasMouseCapture() const {
    return m_platform.CaptureWindow() == this;
}

namespace {

// Due on a multiple of the interval: every window's 30 ms timer then falls due
// at the same instants and one wake-up serves them all. The expiry comes
// between half an interval and one and a half after `from`.
std::uint64_t AlignedDue(std::uint64_t from, int interval_ms) {
    const auto interval = static_cast<std::uint64_t>(interval_ms);
    std::uint64_t due = (from / interval + 1) * interval;
    if (due - from < interval / 2)
        due += interval;
    return due;
}

} // namespace

void SdlWindow::SetTimer(int timer_id, int interval_ms) {
    interval_ms = std::max(1, interval_ms);
    m_timers[timer_id] = {interval_ms, AlignedDue(SDL_GetTicks64(), interval_ms)};
}

void SdlWindow::RestTimer(int timer_id, int delay_ms) {
    auto found = m_timers.find(timer_id);
    if (found == m_timers.end())
        return;
    Timer& timer = found->second;
    timer.resting = true;
    // On the same grid as running timers, so that deadlines of several windows
    // share their wake-ups.
    const auto interval = static_cast<std::uint64_t>(timer.interval_ms);
    const std::uint64_t deadline = SDL_GetTicks64() + static_cast<std::uint64_t>(delay_ms);
    timer.due = delay_ms < 0 ? std::numeric_limits<std::uint64_t>::max()
                             : (deadline + interval - 1) / interval * interval;
}

void SdlWindow::WakeTimers() {
    const std::uint64_t now = SDL_GetTicks64();
    for (auto& [id, timer] : m_timers) {
        if (!timer.resting)
            continue;
        timer.resting = false;
        timer.due = std::min(timer.due, AlignedDue(now, timer.interval_ms));
    }
}

void SdlWindow::KillTimer(int timer_id) {
    m_timers.erase(timer_id);
}

// Writes BGR rows into the window surface, whatever its pixel format.
static void CopyRect(SDL_Surface* surface, ConstPixelView source, const Rect& rect) {
    const bool xrgb = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                      surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::uint8_t* from = source.Row(y) + rect.left * 3;
        auto* to_row = static_cast<std::uint8_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(y) * surface->pitch;
        if (xrgb) {
            std::uint8_t* to = to_row + rect.left * 4;
            for (int x = rect.left; x < rect.right; ++x, from += 3, to += 4) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                to[3] = 0xFF;
            }
            continue;
        }
        const int bytes = surface->format->BytesPerPixel;
        for (int x = rect.left; x < rect.right; ++x, from += 3) {
            const Uint32 pixel = SDL_MapRGB(surface->format, from[2], from[1], from[0]);
            SDL_memcpy(to_row + x * bytes, &pixel, static_cast<size_t>(bytes)); // little-endian
        }
    }
}

void SdlWindow::Present(ConstPixelView back_buffer, std::span<const Rect> rects) {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr || back_buffer.pixels == nullptr)
        return;
    m_platform.NotePresented();
    const Rect limit = Rect{0, 0, surface->w, surface->h}.Intersected(
        {0, 0, back_buffer.width, back_buffer.height});
    std::vector<SDL_Rect> updated;
    updated.reserve(rects.size());
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    for (const Rect& rect : rects) {
        const Rect clipped = rect.Intersected(limit);
        if (clipped.IsEmpty())
            continue;
        CopyRect(surface, back_buffer, clipped);
        updated.push_back({clipped.left, clipped.top, clipped.Width(), clipped.Height()});
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (updated.empty())
        return;
    SDL_UpdateWindowSurfaceRects(m_window, updated.data(), static_cast<int>(updated.size()));
    if (IsVisible())
        FrameTrace::NotePresented();
}

void SdlWindow::Invalidate(const Rect& area) {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    const Rect clipped = area.Intersected({0, 0, width, height});
    if (clipped.IsEmpty())
        return;
    if (!m_pending_paint) {
        m_pending_paint = clipped;
        return;
    }
    Rect& pending = *m_pending_paint;
    pending = {std::min(pending.left, clipped.left), std::min(pending.top, clipped.top),
               std::max(pending.right, clipped.right), std::max(pending.bottom, clipped.bottom)};
}

void SdlWindow::Deliver(const WindowEvent& event) {
    // A handler may destroy its window, so it runs from a copy.
    if (WindowEventHandler handler = m_handler)
        handler(event);
}

} // namespace orvela
