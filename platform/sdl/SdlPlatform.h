#pragma once
// The Linux desktop backend: SDL2 (video only, X11 driver) for windows, input,
// clipboard and cursors; Xlib on SDL's own display connection for the services
// between programs; a lock file for the single-instance lock; posix_spawn for
// programs and documents; FreeType for text. Message boxes are windows of its
// own (SdlMessageBox), run modally in the same thread. The event loop sleeps
// in one poll on the X connection until the next timer of any window is due:
// no timer thread and no polling. SDL's quit event (SIGTERM, SIGINT, the end
// of the session) becomes a close request to the oldest top-level window, or
// to the modal window while one runs.

#include "platform/Platform.h"
#include "platform/freetype/FreeTypeFontEngine.h"
#include "platform/posix/ProcessLauncher.h"
#include "platform/sdl/ModalGate.h"

#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace orvela {

class SdlWindow;
class X11WindowServices;

class SdlPlatform final : public Platform {
public:
    // Null (with the reason) when there is no X display or SDL cannot start.
    // Only one may exist at a time in a process.
    static std::unique_ptr<SdlPlatform> Create(std::string& error);
    ~SdlPlatform() override;

    std::string_view Name() const override { return "sdl"; }
    std::uint64_t TickCount() override;
    Size ScreenSize() override;
    Point CursorPosition() override;
    bool SetClipboardText(std::string_view latin1) override;
    std::string ClipboardText() override;
    MessageBoxResult ShowMessageBox(std::string_view text, std::string_view caption,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override;
    bool OpenDocument(std::string_view path_or_address) override;
    bool StartProgram(std::string_view program, const std::vector<std::string>& arguments) override;
    std::unique_ptr<InstanceLock> TryLockInstance(std::string_view name) override;
    WindowHandle FindTopLevelWindow(std::string_view title) override;
    bool PostCommand(WindowHandle window, int command_code) override;
    bool PostCloseRequest(WindowHandle window) override;
    bool BringToFront(WindowHandle window) override;
    std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowOptions& options) override;
    int RunEventLoop() override;
    void QuitEventLoop(int code) override;
    void ProcessPendingEvents() override;
    std::unique_ptr<Font> RealiseFont(const FontRequest& request) override;

    // Times the event loop woke from its wait (for the proof that windows' ticks share wake-ups).
    std::uint64_t WakeUpCount() const { return m_wake_ups; }

    // --- For SdlWindow ---

    void Register(SdlWindow* window);
    void Unregister(SdlWindow* window);
    void ShowCursorShape(CursorShape shape);
    void SetCaptureWindow(SdlWindow* window) { m_capture = window; }
    SdlWindow* CaptureWindow() const { return m_capture; }
    // A window put pixels on the screen in this turn of the loop.
    void NotePresented() { m_presented = true; }

    // --- For SdlMessageBox ---

    // Whether a window manager runs (it then frames and titles the box).
    bool HasWindowManager();
    // Asks the window manager to activate one of our shown windows, stamped
    // with the server's time; without a manager gives it the input focus.
    void Activate(SdlWindow& window);
    // Makes the window modal: until EndModal the other windows get no input
    // (ModalGate). Returns the modal window it interrupts, for EndModal.
    std::uint32_t BeginModal(SdlWindow& window);
    // Ends the modal run; what it held back reaches the windows in the next turn of the loop.
    void EndModal(std::uint32_t previous) { m_modal.End(previous); }

private:
    SdlPlatform();
    X11WindowServices& X11();
    void Iterate(bool wait);
    bool QuitRequested() const;
    bool EventsQueued() const;
    void Dispatch(const SDL_Event& event);
    void DispatchMouse(const SDL_Event& event);
    void DispatchKeyboard(const SDL_Event& event);
    void DispatchWindowEvent(const SDL_Event& event);
    void DispatchSystemEvent(const SDL_Event& event);
    void DispatchQuit();
    void FireDueTimers();
    void DeliverPendingPaints();
    int MillisecondsToNextTimer();
    SdlWindow* FindBySdlId(std::uint32_t id) const;
    SdlWindow* FindByHandle(WindowHandle handle) const;
    void Deliver(std::uint32_t sdl_id, const WindowEvent& event);
    void Route(SdlWindow& window, const WindowEvent& event);
    // Input may change what any window shows: every resting timer runs again.
    void WakeRestingTimers();
    void DeliverReleasedEvents();

    SDL_Window* m_service_window = nullptr; // hidden; made when X is needed before any window
    std::unique_ptr<X11WindowServices> m_x11;
    std::vector<SdlWindow*> m_windows;
    SdlWindow* m_capture = nullptr;
    std::map<CursorShape, SDL_Cursor*> m_cursors;
    std::vector<std::optional<int>> m_quit_codes;
    std::unique_ptr<FreeTypeFontEngine> m_font_engine;
    ProcessLauncher m_launcher;
    ModalGate m_modal;
    std::uint64_t m_wake_ups = 0;
    // Whether the next turn must pump SDL's events, and when it last did.
    static constexpr std::uint64_t PUMP_INTERVAL_MS = 100;
    bool m_pump_next = true;
    std::uint64_t m_last_pump = 0;
    static constexpr std::uint64_t REAP_INTERVAL_MS = 1000;
    static constexpr int SLOW_TICK_MS = 100;
    bool m_presented = false;
    std::uint64_t m_last_reap = 0;
    // A window closed since the loop last slept: its freed memory goes back then.
    bool m_window_closed = false;
    // The signal mask the program had, and the one while the loop sleeps.
    sigset_t m_previous_signal_mask;
    sigset_t m_waiting_signal_mask;
    // Modifier state as of the event being dispatched (SDL's own state is
    // already that of the last event read).
    int m_modifiers = 0;
    // Screen position of the pointer when the event before the one being
    // dispatched was the pointer entering or leaving a window.
    std::optional<Point> m_crossing_root;
    // The pointer's position as the X server told it in this turn of the loop.
    std::optional<Point> m_cursor_this_turn;
};

} // namespace orvela
