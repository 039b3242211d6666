// SdlPlatform, the Linux desktop backend. Implements:
// - process services: SDL tick count, display bounds, the pointer's position
//   (asked of the X server), clipboard (UTF-8 at the boundary), message boxes
//   (SdlMessageBox, or the error stream when none can show), xdg-open and
//   posix_spawn (ProcessLauncher), flock'd lock files (FileInstanceLock),
//   window lookup, command and close posting and bring-to-front
//   (X11WindowServices);
// - windows (SdlWindow) and the event loop: SDL events translated to window
//   events, per-window timers, paint requests, nested modal runs, a modal
//   window that keeps the others from input (ModalGate);
// - text through the FreeType engine.
#include "platform/sdl/SdlPlatform.h"

#include "platform/Latin1.h"
#include "platform/MessageBoxLayout.h"
#include "platform/posix/FileInstanceLock.h"
#include "platform/posix/FreedMemory.h"
#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/X11DropFilter.h"
#include "platform/sdl/X11WindowServices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <limits>
#include <pthread.h>

namespace orvela {

// --- Start and end ---

std::unique_ptr<SdlPlatform> SdlPlatform::Create(std::string& error) {
    // Pictures go to the screen through the window surface only: a renderer or
    // any GPU context would load OpenGL, which costs a window over 100 ms and
    // tens of megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The first click on an inactive window reaches it, as the skins expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11") {
        error = "no X11 window system";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Client messages of other programs (command codes) arrive as system events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // The windows take no drops, so they do not offer to (X11DropFilter).
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    return std::unique_ptr<SdlPlatform>(new SdlPlatform());
}

// SIGTERM and SIGINT stay blocked except while the loop sleeps, which they then
// wake: a signal that came while the loop worked could otherwise be missed by
// a sleep that began just after SDL's handler ran. Started programs get an
// empty mask of their own.
SdlPlatform::SdlPlatform() {
    sigset_t quit_signals;
    sigemptyset(&quit_signals);
    sigaddset(&quit_signals, SIGTERM);
    sigaddset(&quit_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &quit_signals, &m_previous_signal_mask);
    m_waiting_signal_mask = m_previous_signal_mask;
    sigdelset(&m_waiting_signal_mask, SIGTERM);
    sigdelset(&m_waiting_signal_mask, SIGINT);
}

// The X connection is SDL's own, which every SDL window shares. It is taken
// from the first window; a hidden window made for the purpose gives it only
// to a program that needs it before it has any (a window costs a start-up a
// millisecond or more).
X11WindowServices& SdlPlatform::X11() {
    if (!m_x11) {
        SDL_Window* source = nullptr;
        if (!m_windows.empty()) {
            source = m_windows.front()->SdlHandle();
        } else {
            m_service_window = SDL_CreateWindow("", 0, 0, 1, 1,
                                                SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS |
                                                    SDL_WINDOW_SKIP_TASKBAR);
            source = m_service_window;
        }
        m_x11 = std::make_unique<X11WindowServices>(X11WindowServices::DisplayOf(source));
    }
    return *m_x11;
}

SdlPlatform::~SdlPlatform() {
    for (auto& [shape, cursor] : m_cursors)
        SDL_FreeCursor(cursor);
    if (m_service_window != nullptr)
        SDL_DestroyWindow(m_service_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    pthread_sigmask(SIG_SETMASK, &m_previous_signal_mask, nullptr);
}

// --- Process services ---

std::uint64_t SdlPlatform::TickCount() {
    return SDL_GetTicks64();
}

Size SdlPlatform::ScreenSize() {
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &bounds);
    return {bounds.w, bounds.h};
}

// SDL's global mouse state is refreshed only when XInput2 reports raw device
// motion: a pointer that moved without any (warped by another program, for
// one) leaves it stale until the next, and tooltips and hover looks would
// follow a pointer long gone. The X server is asked instead, once per turn of
// the loop, since every window's tick wants the position.
Point SdlPlatform::CursorPosition() {
    if (!m_cursor_this_turn) {
        m_cursor_this_turn = X11().PointerPosition();
        if (!m_cursor_this_turn) {
            int x = 0, y = 0;
            SDL_GetGlobalMouseState(&x, &y);
            return {x, y};
        }
    }
    return *m_cursor_this_turn;
}

bool SdlPlatform::SetClipboardText(std::string_view latin1) {
    return SDL_SetClipboardText(Latin1ToUtf8(latin1).c_str()) == 0;
}

std::string SdlPlatform::ClipboardText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return {};
    std::string latin1 = Utf8ToLatin1(text);
    SDL_free(text);
    return latin1;
}

// The window that had the keyboard gets it back when the box is answered.
MessageBoxResult SdlPlatform::ShowMessageBox(std::string_view text, std::string_view caption,
                                             MessageBoxButtons buttons, MessageBoxIcon icon) {
    SDL_Window* focused = SDL_GetKeyboardFocus();
    const std::uint32_t previous = focused != nullptr ? SDL_GetWindowID(focused) : 0;
    const std::optional<MessageBoxResult> answer =
        SdlMessageBox::Run(*this, text, caption, buttons, icon);
    if (!answer) {
        // Nobody saw the question: the answer is that of a box closed unanswered.
        std::fprintf(stderr, "%s: %s\n", Latin1ToUtf8(caption).c_str(), Latin1ToUtf8(text).c_str());
        std::fflush(stderr);
        return MessageBoxLayout::CancelAnswer(buttons);
    }
    SdlWindow* window = FindBySdlId(previous);
    if (window != nullptr && window->Kind() == WindowKind::TopLevel && window->IsVisible())
        window->BringToFront();
    return *answer;
}

bool SdlPlatform::OpenDocument(std::string_view path_or_address) {
    return m_launcher.OpenDocument(path_or_address);
}

bool SdlPlatform::StartProgram(std::string_view program,
                               const std::vector<std::string>& arguments) {
    return m_launcher.StartProgram(program, arguments);
}

std::unique_ptr<InstanceLock> SdlPlatform::TryLockInstance(std::string_view name) {
    std::string error;
    const std::string folder = FileInstanceLock::LockFolder(error);
    if (folder.empty())
        return nullptr;
    return FileInstanceLock::TryTake(folder, name, error);
}

WindowHandle SdlPlatform::FindTopLevelWindow(std::string_view title) {
    return X11().FindWindowByTitle(Latin1ToUtf8(title));
}

bool SdlPlatform::PostCommand(WindowHandle window, int command_code) {
    return X11().PostCommand(window, command_code);
}

bool SdlPlatform::PostCloseRequest(WindowHandle window) {
    return X11().PostCloseRequest(window);
}

bool SdlPlatform::BringToFront(WindowHandle window) {
    if (SdlWindow* own = FindByHandle(window)) {
        own->BringToFront();
        return true;
    }
    return X11().BringToFront(window);
}

std::unique_ptr<Font> SdlPlatform::RealiseFont(const FontRequest& request) {
    if (!m_font_engine) {
        std::string error;
        m_font_engine = FreeTypeFontEngine::Create(error);
        if (!m_font_engine)
            return nullptr;
    }
    return m_font_engine->RealiseFont(request);
}

// --- Windows ---

std::unique_ptr<NativeWindow> SdlPlatform::CreateNativeWindow(const WindowOptions& options) {
    std::string error;
    return SdlWindow::Create(*this, options, error);
}

void SdlPlatform::Register(SdlWindow* window) {
    // Before the first window can receive anything from other programs.
    X11DropFilter::Install(X11WindowServices::DisplayOf(window->SdlHandle()));
    m_windows.push_back(window);
}

void SdlPlatform::Unregister(SdlWindow* window) {
    std::erase(m_windows, window);
    m_window_closed = true;
    if (m_capture == window)
        m_capture = nullptr;
}

SdlWindow* SdlPlatform::FindBySdlId(std::uint32_t id) const {
    for (SdlWindow* window : m_windows) {
        if (window->SdlId() == id)
            return window;
    }
    return nullptr;
}

SdlWindow* SdlPlatform::FindByHandle(WindowHandle handle) const {
    for (SdlWindow* window : m_windows) {
        if (window->Handle() == handle)
            return window;
    }
    return nullptr;
}

bool SdlPlatform::HasWindowManager() {
    return X11().HasWindowManager();
}

void SdlPlatform::Activate(SdlWindow& window) {
    X11().BringToFront(window.Handle(), X11().ServerTime(window.Handle()));
}

std::uint32_t SdlPlatform::BeginModal(SdlWindow& window) {
    return m_modal.Begin(window.SdlId());
}

void SdlPlatform::ShowCursorShape(CursorShape shape) {
    SDL_Cursor*& cursor = m_cursors[shape];
    if (cursor == nullptr) {
        SDL_SystemCursor system = SDL_SYSTEM_CURSOR_ARROW;
        switch (shape) {
        case CursorShape::Arrow:
            system = SDL_SYSTEM_CURSOR_ARROW;
            break;
        case CursorShape::Hand:
            system = SDL_SYSTEM_CURSOR_HAND;
            break;
        case CursorShape::IBeam:
            system = SDL_SYSTEM_CURSOR_IBEAM;
            break;
        case CursorShape::Wait:
            system = SDL_SYSTEM_CURSOR_WAIT;
            break;
        case CursorShape::Move:
            system = SDL_SYSTEM_CURSOR_SIZEALL;
            break;
        case CursorShape::SizeNWSE:
            system = SDL_SYSTEM_CURSOR_SIZENWSE;
            break;
        case CursorShape::SizeWE:
            system = SDL_SYSTEM_CURSOR_SIZEWE;
            break;
        case CursorShape::SizeNS:
            system = SDL_SYSTEM_CURSOR_SIZENS;
            break;
        }
        cursor = SDL_CreateSystemCursor(system);
    }
    if (cursor != nullptr && SDL_GetCursor() != cursor)
        SDL_SetCursor(cursor);
}

// --- The event loop ---

int SdlPlatform::RunEventLoop() {
    m_quit_codes.emplace_back();
    const size_t level = m_quit_codes.size();
    while (!m_quit_codes[level - 1])
        Iterate(true);
    const int code = *m_quit_codes[level - 1];
    m_quit_codes.pop_back();
    return code;
}

void SdlPlatform::QuitEventLoop(int code) {
    if (!m_quit_codes.empty())
        m_quit_codes.back() = code;
}

bool SdlPlatform::QuitRequested() const {
    return !m_quit_codes.empty() && m_quit_codes.back();
}

void SdlPlatform::ProcessPendingEvents() {
    Iterate(false);
}

namespace {

// SDL turns SIGTERM and SIGINT into a quit event when it pumps. They are held
// back for a whole turn of the loop and let in only by its sleep, which they
// then end: none can slip in between the pump and the sleep unnoticed.
} // namespace

void SdlPlatform::Iterate(bool wait) {
    // Ended children are collected now and then; a wait per tick would cost
    // an idle calculator a system call 33 times a second.
    const std::uint64_t now = SDL_GetTicks64();
    if (now - m_last_reap >= REAP_INTERVAL_MS) {
        m_launcher.Reap();
        m_last_reap = now;
    }
    // A pump asks the X connection several times. After a sleep that only ran
    // out (a timer tick with nothing from the server and no signal) there is
    // nothing to pump, except SDL's own deferred work (focus changes), which a
    // pump now and then carries out.
    if (!wait || m_pump_next || now - m_last_pump >= PUMP_INTERVAL_MS) {
        SDL_PumpEvents();
        m_last_pump = now;
    }
    m_pump_next = true;
    m_cursor_this_turn.reset();
    DeliverReleasedEvents();
    SDL_Event event;
    bool lively = false;
    // An event that ends a modal run leaves the rest for the loop outside it.
    while (!QuitRequested() &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Dispatch(event);
        lively = true;
    }
    if (QuitRequested())
        return;
    m_presented = false;
    FireDueTimers();
    DeliverPendingPaints();
    lively = lively || m_presented;
    if (!wait || QuitRequested())
        return;
    int timeout = MillisecondsToNextTimer();
    // A turn in which nothing came and nothing was drawn means the windows are
    // still: their timers may then run late, up to SLOW_TICK_MS, so an idle
    // calculator wakes a few times a second instead of at every 30 ms tick.
    // Input wakes the loop at once, and a drawn frame brings the pace back.
    if (!lively && timeout > 0)
        timeout = std::max(timeout, SLOW_TICK_MS);
    for (SdlWindow* window : m_windows) {
        if (window->HasPendingPaint())
            timeout = 0;
    }
    if (m_modal.HasReleasedEvents())
        timeout = 0;
    if (timeout == 0 || EventsQueued())
        return;
    // A closed window's owner has freed its pictures by now; what they leave
    // in the heap goes back before the sleep, so that a calculator that opened
    // panels and games for days is no larger at rest than a fresh one.
    if (m_window_closed) {
        ReturnFreedMemoryToSystem();
        m_window_closed = false;
    }
    if (!X11().WaitForInput(timeout, &m_waiting_signal_mask))
        m_pump_next = false;
    ++m_wake_ups;
}

bool SdlPlatform::EventsQueued() const {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

int SdlPlatform::MillisecondsToNextTimer() {
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (SdlWindow* window : m_windows) {
        if (!m_modal.TimersRun(window->SdlId()))
            continue;
        for (auto& [id, timer] : window->Timers())
            next = std::min(next, timer.due);
    }
    if (next == std::numeric_limits<std::uint64_t>::max())
        return -1;
    const std::uint64_t now = SDL_GetTicks64();
    if (next <= now)
        return 0;
    return static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
}

void SdlPlatform::FireDueTimers() {
    const std::uint64_t now = SDL_GetTicks64();
    // Handlers may create or destroy windows and timers: collect first, then
    // check each one again before it fires.
    std::vector<std::pair<std::uint32_t, int>> due;
    for (SdlWindow* window : m_windows) {
        if (!m_modal.TimersRun(window->SdlId()))
            continue;
        for (auto& [id, timer] : window->Timers()) {
            if (timer.due <= now)
                due.emplace_back(window->SdlId(), id);
        }
    }
    for (const auto& [sdl_id, timer_id] : due) {
        SdlWindow* window = FindBySdlId(sdl_id);
        if (window == nullptr || QuitRequested())
            continue;
        auto found = window->Timers().find(timer_id);
        if (found == window->Timers().end() || found->second.due > now)
            continue;
        // A late timer fires once, not once per missed interval.
        const auto interval = static_cast<std::uint64_t>(found->second.interval_ms);
        found->second.due = (now / interval + 1) * interval;
        found->second.resting = false;
        WindowEvent event;
        event.type = WindowEventType::Timer;
        event.timer_id = timer_id;
        Route(*window, event);
    }
}

void SdlPlatform::DeliverPendingPaints() {
    std::vector<std::uint32_t> ids;
    for (SdlWindow* window : m_windows) {
        if (window->HasPendingPaint())
            ids.push_back(window->SdlId());
    }
    for (std::uint32_t id : ids) {
        SdlWindow* window = FindBySdlId(id);
        if (window == nullptr || QuitRequested())
            continue;
        if (std::optional<Rect> area = window->TakePendingPaint()) {
            WindowEvent event;
            event.type = WindowEventType::Paint;
            event.area = *area;
            Route(*window, event);
        }
    }
}

void SdlPlatform::Deliver(std::uint32_t sdl_id, const WindowEvent& event) {
    if (SdlWindow* window = FindBySdlId(sdl_id))
        Route(*window, event);
}

// Every event of a window passes the modal gate. A click into another window
// while one is modal brings the modal one back to the front, as its owner
// would be disabled.
void SdlPlatform::WakeRestingTimers() {
    for (SdlWindow* window : m_windows)
        window->WakeTimers();
}

void SdlPlatform::Route(SdlWindow& window, const WindowEvent& event) {
    if (event.type != WindowEventType::Timer)
        WakeRestingTimers();
    switch (m_modal.RoutingFor(window.SdlId(), event.type)) {
    case ModalGate::Routing::Deliver:
        window.Deliver(event);
        break;
    case ModalGate::Routing::HoldBack:
        m_modal.HoldBack(window.SdlId(), event);
        break;
    case ModalGate::Routing::Drop:
        if (event.type == WindowEventType::MouseDown)
            if (SdlWindow* modal = FindBySdlId(m_modal.ModalWindow()))
                Activate(*modal);
        break;
    }
}

// Close requests, commands and a quit that came during a modal run, in their order.
void SdlPlatform::DeliverReleasedEvents() {
    for (const ModalGate::HeldEvent& held : m_modal.TakeReleasedEvents())
        Deliver(held.window, held.event);
    if (m_modal.TakeReleasedQuit())
        DispatchQuit();
}

void SdlPlatform::Dispatch(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        DispatchMouse(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        DispatchKeyboard(event);
        break;
    case SDL_WINDOWEVENT:
        DispatchWindowEvent(event);
        break;
    case SDL_SYSWMEVENT:
        DispatchSystemEvent(event);
        break;
    case SDL_QUIT:
        DispatchQuit();
        break;
    default:
        break;
    }
}

void SdlPlatform::DispatchMouse(const SDL_Event& event) {
    const std::uint32_t sdl_id = event.type == SDL_MOUSEMOTION  ? event.motion.windowID
                                 : event.type == SDL_MOUSEWHEEL ? event.wheel.windowID
                                                                : event.button.windowID;
    SdlWindow* window = FindBySdlId(sdl_id);
    if (window == nullptr)
        return;
    WindowEvent translated;
    translated.modifiers = m_modifiers;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        translated.type = WindowEventType::MouseMove;
        translated.position = {event.motion.x, event.motion.y};
        ShowCursorShape(window->Cursor());
        break;
    case SDL_MOUSEWHEEL:
        translated.type = WindowEventType::MouseWheel;
        translated.wheel_delta =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        SDL_GetMouseState(&translated.position.x, &translated.position.y);
        break;
    default:
        if (event.button.button == SDL_BUTTON_LEFT)
            translated.button = MouseButton::Left;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            translated.button = MouseButton::Right;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            translated.button = MouseButton::Middle;
        else
            return;
        translated.position = {event.button.x, event.button.y};
        if (event.type == SDL_MOUSEBUTTONUP)
            translated.type = WindowEventType::MouseUp;
        else // the second press of a pair is the double click, the third a new press
            translated.type = event.button.clicks % 2 == 0 ? WindowEventType::DoubleClick
                                                           : WindowEventType::MouseDown;
        break;
    }
    const Rect bounds = window->Bounds();
    if (event.type == SDL_MOUSEMOTION && window->HasMouseCapture() && m_crossing_root) {
        // SDL reports a pointer leaving a window with a motion clamped to its
        // edge; the crossing event just before it tells where the pointer is.
        translated.position = {m_crossing_root->x - bounds.left, m_crossing_root->y - bounds.top};
    }
    m_crossing_root.reset();
    m_cursor_this_turn.reset();
    translated.screen_position = {bounds.left + translated.position.x,
                                  bounds.top + translated.position.y};
    Route(*window, translated);
}

void SdlPlatform::DispatchKeyboard(const SDL_Event& event) {
    const std::uint32_t sdl_id =
        event.type == SDL_TEXTINPUT ? event.text.windowID : event.key.windowID;
    if (event.type == SDL_TEXTINPUT) {
        const int modifiers = m_modifiers;
        // Alt with a letter is a command, not typing (AltGr, Ctrl+Alt, still types).
        if ((modifiers & MODIFIER_ALT) && !(modifiers & MODIFIER_CONTROL))
            return;
        for (char c : Utf8ToLatin1(event.text.text, '\0')) {
            WindowEvent character;
            character.type = WindowEventType::Character;
            character.character = static_cast<std::uint8_t>(c);
            character.modifiers = modifiers;
            Deliver(sdl_id, character);
        }
        return;
    }
    m_modifiers = ModifiersFor(event.key.keysym.mod);
    WindowEvent key;
    key.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    key.key_code = VirtualKeyFor(event.key.keysym);
    key.modifiers = m_modifiers;
    key.repeat = event.key.repeat != 0;
    if (key.key_code == 0)
        return;
    Deliver(sdl_id, key);
    if (key.type != WindowEventType::KeyDown)
        return;
    // SDL's text input carries printable text only; the control characters a
    // stroke types are made here, after its KeyDown like any character.
    if (int control = ControlCharacterFor(key.key_code, key.modifiers)) {
        WindowEvent character;
        character.type = WindowEventType::Character;
        character.character = static_cast<std::uint8_t>(control);
        character.modifiers = key.modifiers;
        Deliver(sdl_id, character);
    }
}

void SdlPlatform::DispatchWindowEvent(const SDL_Event& event) {
    SdlWindow* window = FindBySdlId(event.window.windowID);
    if (window == nullptr)
        return;
    WindowEvent translated;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        translated.type = WindowEventType::Activate;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        translated.type = WindowEventType::Deactivate;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        translated.type = WindowEventType::CloseRequest;
        break;
    case SDL_WINDOWEVENT_ENTER:
        ShowCursorShape(window->Cursor());
        WakeRestingTimers();
        return;
    case SDL_WINDOWEVENT_LEAVE:
        // No event tells the window, but hover looks and tooltips end now.
        WakeRestingTimers();
        return;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window->Invalidate(
            {0, 0, std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2});
        return;
    default:
        return;
    }
    Route(*window, translated);
}

// SIGTERM, SIGINT or the end of the desktop session: the program is asked to
// close as its oldest top-level window's close button would ask it. A modal
// window is closed first; the request reaches the others after it.
void SdlPlatform::DispatchQuit() {
    WindowEvent close;
    close.type = WindowEventType::CloseRequest;
    if (SdlWindow* modal = FindBySdlId(m_modal.ModalWindow())) {
        m_modal.HoldBackQuit();
        modal->Deliver(close);
        return;
    }
    for (SdlWindow* window : m_windows) {
        if (window->Kind() == WindowKind::TopLevel) {
            window->Deliver(close);
            return;
        }
    }
}

void SdlPlatform::DispatchSystemEvent(const SDL_Event& event) {
    if (event.syswm.msg == nullptr)
        return;
    m_crossing_root = X11WindowServices::CrossingRootIn(*event.syswm.msg);
    if (m_crossing_root)
        return;
    std::optional<X11WindowServices::Command> command = X11().CommandIn(*event.syswm.msg);
    if (!command)
        return;
    SdlWindow* window = FindByHandle(command->window);
    if (window == nullptr)
        return;
    WindowEvent translated;
    translated.type = WindowEventType::Command;
    translated.command_code = command->code;
    Route(*window, translated);
}

} // namespace orvela
