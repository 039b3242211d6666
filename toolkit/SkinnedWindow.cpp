/*
 * Runs a skinned top-level window: it builds the background from the skin, routes desktop events
 * to controls, menu and tooltip, and handles dragging, resizing, rolling up and stored placement.
 * Initialise must succeed before a window has a native side; ShowPanel then places it from its
 * stored record and puts it on the shown list, and Close takes it off both lists but keeps the
 * native window for reopening. Events enter through HandleEvent, where the main window may take
 * them first. Drags, resizes and roll-ups end in Resize, which rebuilds the frame, snaps, places
 * and recomputes the glue. The lists, the main window and the time of the last input are shared
 * between windows.
 */
#include "toolkit/SkinnedWindow.h"

#include "platform/Platform.h"
#include "storage/SkinConfig.h"
#include "toolkit/MenuTracker.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"
#include "toolkit/ToolTip.h"
#include "toolkit/ToolkitControl.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowGlue.h"
#include "toolkit/WindowState.h"

#include <algorithm>
#include <cstdlib>

namespace orvela {

namespace {

// The pointers here do not own their windows. A window is on this list from a successful
// Initialise, or a reopening in ShowPanel, until Close or its destructor.
std::vector<SkinnedWindow*> s_all_windows;
// Holds windows from the end of ShowPanel until Close. Resize and HidePanel test membership here
// rather than m_visible, which is already set while ShowPanel is still placing the window.
std::vector<SkinnedWindow*> s_shown_windows;
// Not owned. Close leaves it set, so code that hands the focus over also tests m_closed; the
// destructor clears it.
SkinnedWindow* s_main_window = nullptr;
int s_last_timer_id = 0;
// When the last event other than a timer reached any window, or a window woke.
std::uint64_t s_last_activity = 0;

// Keeps a window from being listed twice, for example when ShowPanel runs on one that is already
// shown.
void AddOnce(std::vector<SkinnedWindow*>& list, SkinnedWindow* window) {
    if (std::find(list.begin(), list.end(), window) == list.end())
        list.push_back(window);
}

std::uint64_t Now() {
    Platform* platform = ToolkitPlatform();
    // Without a platform time stands at 0, so callers need no check of their own.
    return platform ? platform->TickCount() : 0;
}

// Whole steps of RESIZE_STEP towards zero, only for moves longer than one step.
int WholeSteps(int distance) {
    // A distance of exactly one step still gives 0. If the step were 10, then 10 gives 0, 11 gives
    // 10, 27 gives 20 and -27 gives -20, because integer division drops the remainder towards
    // zero.
    if (std::abs(distance) <= SkinnedWindow::RESIZE_STEP)
        return 0;
    return distance / SkinnedWindow::RESIZE_STEP * SkinnedWindow::RESIZE_STEP;
}

} // namespace

// --- Lists and life ---------------------------------------------------------

SkinnedWindow::SkinnedWindow() : m_last_tick(Now()) {}

SkinnedWindow::~SkinnedWindow() {
    // Harmless after an earlier Close, since erasing an absent pointer does nothing.
    LeaveLists();
    if (s_main_window == this)
        s_main_window = nullptr;
    // The handler set in Initialise captures this, so it is emptied before the object goes and a
    // late event cannot reach it.
    if (m_native)
        m_native->SetEventHandler({});
}

// Returns the live list: showing or closing a window while walking it changes it under the loop,
// so such a caller should walk a copy, as CloseWindow does.
const std::vector<SkinnedWindow*>& SkinnedWindow::AllWindows() {
    return s_all_windows;
}

const std::vector<SkinnedWindow*>& SkinnedWindow::ShownWindows() {
    return s_shown_windows;
}

SkinnedWindow* SkinnedWindow::MainWindow() {
    return s_main_window;
}

void SkinnedWindow::SetMainWindow(SkinnedWindow* window) {
    s_main_window = window;
}

void SkinnedWindow::JoinShownList() {
    AddOnce(s_shown_windows, this);
}

void SkinnedWindow::LeaveLists() {
    std::erase(s_all_windows, this);
    std::erase(s_shown_windows, this);
}

// Puts the window out of use without destroying it. The native window and its event handler stay,
// and ShowPanel can start the timer again and bring the window back.
void SkinnedWindow::Close() {
    LeaveLists();
    m_dragging = m_resizing = false;
    if (m_tooltip)
        m_tooltip->Hide();
    if (m_native) {
        // Read before hiding, because a hidden window no longer tells whether it had the focus.
        const bool was_active = m_native->IsActive();
        m_native->ReleaseMouse();
        m_native->KillTimer(m_timer_id);
        m_native->Hide();
        // The focus goes back to the main window, as to an owner, rather than
        // leaving the calculator with no active window (which would close it).
        // It counts as active at once: the desktop's answer comes later, and
        // a tick in between must not take the calculator for left.
        if (was_active && s_main_window && s_main_window != this && !s_main_window->m_closed &&
            s_main_window->m_native) {
            s_main_window->m_native->BringToFront();
            s_main_window->m_inactive = false;
        }
    }
    // From here OnTimer and WakeTimer leave the timer alone. That matters when a tick itself
    // closes the window: OnTimer would otherwise set the killed timer going again.
    m_closed = true;
}

void SkinnedWindow::OnCommand(int) {}

bool SkinnedWindow::PreTranslateKey(int, int) {
    return false;
}

// --- Initialisation and frame -----------------------------------------------

bool SkinnedWindow::Initialise() {
    // Returns false without a platform or when the native window cannot be created. In both cases
    // the window has not joined the list of all windows.
    Platform* platform = ToolkitPlatform();
    if (!platform)
        return false;
    const std::string name = GetSkinName();
    m_caption_height = SkinInt(name, "CaptionSize", 0);
    // Keeps the low 24 bits, the colour itself, whatever the skin value carries above them.
    m_frame_colour = SkinInt(name, "ColorBK", 0) & 0xFFFFFF;
    m_screen = platform->ScreenSize();
    m_rect = Rect::FromSize(0, 0, InitialWidth(), InitialHeight());
    SetSize(m_rect.Width(), m_rect.Height());
    if (m_resizable) {
        if (std::unique_ptr<ClpImage> corner = SkinElement("MainWindow/Corner", nullptr, true)) {
            corner->SetPosition(InitialWidth() - corner->Width(),
                                InitialHeight() - corner->Height(), CORNER_Z);
            // The sprite list takes over the image; m_corner just refers to it, and stays null
            // when the skin has no corner picture.
            m_corner = AddSprite(std::move(corner));
        }
    }
    // Loaded here but not yet on the stage: the first Resize finds no frame and calls BuildFrame,
    // which uses it.
    m_background = SkinElement(name + "/Background", nullptr, true);
    WindowOptions options{name, m_rect, WindowKind::TopLevel};
    // The main window stands for the calculator in the task list.
    options.in_task_list = IsMainWindow();
    m_native = platform->CreateNativeWindow(options);
    if (!m_native)
        return false;
    m_native->SetEventHandler([this](const WindowEvent& event) { HandleEvent(event); });
    // Each window gets an id of its own, starting at 1, which HandleEvent compares before it
    // ticks.
    m_timer_id = ++s_last_timer_id;
    m_native->SetTimer(m_timer_id, TIMER_INTERVAL_MS);
    // Restarts the clock, so that the time between construction and now does not count as part of
    // the first tick.
    m_last_tick = Now();
    m_close_button = AddButton(*this, name + "/Bt_Close");
    AddOnce(s_all_windows, this);
    m_tooltip = std::make_unique<ToolTip>(*this);
    return true;
}

void SkinnedWindow::BuildFrame(int width, int height) {
    // A nine-part frame is composed anew for each size. Otherwise the picture is moved into a
    // sprite once, which leaves m_background null, and later size changes return early.
    if (BackgroundStyle() == Background::NinePart) {
        BuildNinePartFrame(width, height);
        return;
    }
    if (m_frame || !m_background)
        return;
    // The background lies behind every element whatever order they came in.
    m_background->SetPosition(m_background->X(), m_background->Y(), FRAME_Z);
    m_frame = AddSprite(std::move(m_background));
    SortByDepth();
}

// Frames of the background: 0 top-left, 1 top edge, 2 top-right, 3 left edge,
// 5 right edge, 6 bottom-left, 7 bottom edge, 8 bottom-right (4 is not used).
void SkinnedWindow::BuildNinePartFrame(int width, int height) {
    // Without a picture or with an empty size the previous frame, if there is one, stays.
    if (!m_background || width <= 0 || height <= 0)
        return;
    ClpImage& parts = *m_background;
    // A missing part counts as 0 by 0 and is not drawn, so a skin may leave parts out.
    auto size = [&](int index) {
        const Surface* frame = parts.Frame(index);
        return frame ? Size{frame->Width(), frame->Height()} : Size{};
    };
    auto draw = [&](Surface& target, int index, int x, int y) {
        if (const Surface* frame = parts.Frame(index))
            target.Draw(*frame, x, y);
    };
    Surface surface;
    surface.Create(width, height, m_frame_colour);
    draw(surface, 0, 0, 0);
    // A part of width or height 0 would never advance; it steps by 1 instead.
    const int top_step = std::max(1, size(1).width);
    // The last tile may run under the right corner, which is drawn afterwards over its end. With a
    // width of 100, corners of 10 and a tile of 30, tiles start at 10, 40 and 70, and the corner
    // at 90 covers the last 10 pixels.
    for (int x = size(0).width; x <= width - size(2).width; x += top_step)
        draw(surface, 1, x, 0);
    draw(surface, 2, width - size(2).width, 0);
    const int side_step = std::max(1, size(3).height);
    // Both sides are tiled in one loop, so the right edge also advances by the height of the left
    // edge part.
    for (int y = size(0).height; y <= height - size(6).height; y += side_step) {
        draw(surface, 3, 0, y);
        draw(surface, 5, width - size(5).width, y);
    }
    draw(surface, 6, 0, height - size(6).height);
    const int bottom_step = std::max(1, size(7).width);
    for (int x = size(0).width; x <= width - size(7).width; x += bottom_step)
        draw(surface, 7, x, height - size(7).height);
    draw(surface, 8, width - size(8).width, height - size(8).height);
    auto frame = std::make_unique<ClpImage>();
    frame->AddFrame(surface);
    frame->SetPosition(0, 0, FRAME_Z);
    ReplaceFrame(std::move(frame));
}

void SkinnedWindow::ReplaceFrame(std::unique_ptr<ClpImage> frame) {
    // The old sprite leaves before m_frame is overwritten, as that pointer is the means of finding
    // it. The new one is added like any other sprite, so the sort is needed to put it at its
    // depth.
    if (m_frame)
        RemoveSprite(m_frame, true);
    m_frame = AddSprite(std::move(frame));
    SortByDepth();
}

// --- Events -----------------------------------------------------------------

void SkinnedWindow::HandleEvent(const WindowEvent& event) {
    // Timer events are left out because the ticks themselves would otherwise count as input and
    // keep the hover checks running for good.
    if (event.type != WindowEventType::Timer)
        s_last_activity = Now();
    // The main window is asked about events of all windows, its own included. When it returns
    // true, neither the tooltip, an open menu nor this window sees the event.
    if (s_main_window && s_main_window->PreFilterEvent(*this, event))
        return;
    if (m_tooltip)
        m_tooltip->Relay(event);
    switch (event.type) {
    case WindowEventType::Timer:
        // Timer events with another id are ignored here.
        if (event.timer_id == m_timer_id)
            OnTimer();
        break;
    case WindowEventType::Paint:
        if (m_native && m_native->IsVisible())
            FullPaint(m_native.get(), event.area);
        break;
    case WindowEventType::Activate:
    case WindowEventType::Deactivate:
        m_inactive = event.type == WindowEventType::Deactivate;
        ApplyFocusRule();
        break;
    case WindowEventType::CloseRequest:
        // A close request at whichever window goes to the main window when there is one, not to
        // the window that received it.
        if (s_main_window)
            s_main_window->Close();
        else
            Close();
        break;
    case WindowEventType::KeyDown:
        // An open menu takes the keys ahead of accelerators, F1 and the controls; typed characters
        // are dropped below for the same reason.
        if (MenuTracker* menu = MenuTracker::Active())
            menu->OnKeyDown(event.key_code);
        else
            OnKeyDown(event);
        break;
    case WindowEventType::Character:
        if (!MenuTracker::Active())
            DispatchChar(event.character, event.modifiers);
        break;
    case WindowEventType::Command:
        OnCommand(event.command_code);
        break;
    case WindowEventType::MouseWheel:
        OnWheel(event);
        break;
    // Named so that it does not fall into the default branch, which treats what is left as mouse
    // events and would pass a key release to an open menu.
    case WindowEventType::KeyUp:
        break;
    default:
        // While a menu is open the desktop may report the pointer to the window
        // with the keyboard rather than to the menu: the menu takes it all the
        // same, at the point this window places it.
        if (MenuTracker* menu = MenuTracker::Active()) {
            // The event is const, so the corrected screen position goes into a copy.
            WindowEvent forwarded = event;
            forwarded.screen_position = {m_rect.left + event.position.x,
                                         m_rect.top + event.position.y};
            menu->OnMouse(forwarded);
            break;
        }
        OnMouseEvent(event);
        break;
    }
}

void SkinnedWindow::OnTimer() {
    const std::uint64_t now = Now();
    // The cap keeps the value within an int: a gap of 3,000,000,000 ms becomes 1,073,741,824. It
    // also catches a clock that went backwards, where the unsigned difference wraps to a huge
    // number.
    const int elapsed = static_cast<int>(std::min<std::uint64_t>(now - m_last_tick, 1u << 30));
    m_last_tick = now;
    // Animation advances before OnTimerTick redraws, so the picture painted in this tick already
    // shows the new state.
    Tick(elapsed);
    OnTimerTick(elapsed);
    // A still window sleeps until its next deadline; any input wakes it.
    const int next = MillisecondsToNextTick();
    if (m_native && !m_closed && (next < 0 || next > TIMER_INTERVAL_MS))
        m_native->RestTimer(m_timer_id, next);
}

void SkinnedWindow::WakeTimer() {
    // Counting as activity reopens the hover checks in OnTimerTick. This is how a new window text
    // reaches the tooltip while the mouse lies still.
    s_last_activity = Now();
    if (m_native && !m_closed)
        m_native->SetTimer(m_timer_id, TIMER_INTERVAL_MS);
}

void SkinnedWindow::SetWindowToolTipText(std::string text) {
    if (text == m_window_tooltip_text)
        return;
    m_window_tooltip_text = std::move(text);
    WakeTimer();
}

int SkinnedWindow::MillisecondsToNextTick() const {
    // Takes the soonest of three deadlines: the next change on the stage, the tooltip's next
    // change and, shortly after input, the next hover check. Without the last, a window with
    // nothing to animate would sleep through its hover checks.
    int next = SoonerDeadline(MillisecondsToNextChange(),
                              m_tooltip ? m_tooltip->MillisecondsToNextChange() : NO_DEADLINE);
    const std::uint64_t since_input = Now() - s_last_activity;
    if (since_input < HOVER_SETTLE_MS)
        next = SoonerDeadline(next, RemainingTime(HOVER_CHECK_MS, m_hover_time));
    return next;
}

void SkinnedWindow::OnTimerTick(int elapsed_ms) {
    if (m_native && m_native->IsVisible())
        Redraw(m_native.get());
    if (m_tooltip)
        m_tooltip->Tick(elapsed_ms);
    // Hover texts change with input only: a while after the last, the pointer
    // need not be asked for again.
    const bool settling = Now() - s_last_activity < HOVER_SETTLE_MS + HOVER_CHECK_MS;
    // Stops at the full interval, so a long sleep cannot make it grow without bound. After a quiet
    // time it stays full, and the first tick after new input checks the pointer at once.
    m_hover_time = std::min(m_hover_time + elapsed_ms, HOVER_CHECK_MS);
    if (m_hover_time >= HOVER_CHECK_MS && settling) {
        m_hover_time = 0;
        if (Platform* platform = ToolkitPlatform()) {
            const Point cursor = platform->CursorPosition();
            const StageControl* hit = DispatchHover(cursor.x - m_rect.left, cursor.y - m_rect.top);
            // A text that changed while the pointer rests (an error as one
            // types) reaches the tooltip: the control's own, or on no control
            // the window's.
            if (m_rect.Contains(cursor.x, cursor.y))
                OnHoverText(hit ? hit->ToolTip() : m_window_tooltip_text);
        }
    }
}

void SkinnedWindow::OnControlClicked(StageControl* control) {
    // The null test matters when the skin gave no close button: a null control would otherwise
    // equal a null m_close_button and close the window.
    if (control && control == m_close_button)
        CloseWindow();
}

void SkinnedWindow::OnHoverText(const std::string& text) {
    // The hover check repeats the same text while the pointer rests, and only a change goes on to
    // the tooltip. With tooltips off the remembered text is not updated, so the current one still
    // counts as new once they are on again.
    if (!ToolTipsEnabled() || text == m_tooltip_text)
        return;
    m_tooltip_text = text;
    if (m_tooltip)
        m_tooltip->SetText(text);
}

// These defaults do nothing. Except for ShowOwnContextMenu, they are called on the main window on
// behalf of the others; false lets normal handling continue.
bool SkinnedWindow::PreFilterEvent(SkinnedWindow&, const WindowEvent&) {
    return false;
}
bool SkinnedWindow::HandleAccelerator(int, int) {
    return false;
}
void SkinnedWindow::DismissTransientMessage() {}
void SkinnedWindow::OpenHelp() {}
void SkinnedWindow::ShowContextMenu(Point) {}

// Returning true means a menu was shown here and keeps the main window's context menu from
// opening.
bool SkinnedWindow::ShowOwnContextMenu(Point) {
    return false;
}

// --- Mouse ------------------------------------------------------------------

void SkinnedWindow::OnMouseEvent(const WindowEvent& event) {
    // Stored before dispatch because dragging works in screen coordinates: positions within the
    // window shift as the window itself moves.
    m_pointer_screen = event.screen_position;
    m_pointer_screen_known = true;
    const int x = event.position.x;
    const int y = event.position.y;
    const bool left = event.button == MouseButton::Left;
    switch (event.type) {
    case WindowEventType::MouseMove:
        OnMouseMove(x, y);
        return;
    case WindowEventType::MouseDown:
        if (s_main_window)
            s_main_window->DismissTransientMessage();
        if (left)
            OnLButtonDown(x, y);
        return;
    case WindowEventType::DoubleClick:
        if (left)
            OnDoubleClick(x, y);
        return;
    case WindowEventType::MouseUp:
        // A right release tries this window's own menu first, then the main window's. Other
        // releases dismiss the main window's message.
        if (event.button == MouseButton::Right && ShowOwnContextMenu(event.screen_position)) {
            m_right_click_handled = true;
        } else if (event.button == MouseButton::Right && s_main_window) {
            s_main_window->ShowContextMenu(event.screen_position);
            m_right_click_handled = true;
        } else if (s_main_window) {
            s_main_window->DismissTransientMessage();
        }
        if (left)
            OnLButtonUp(x, y);
        else if (event.button == MouseButton::Right)
            OnContextClick(x, y);
        return;
    default:
        return;
    }
}

void SkinnedWindow::OnContextClick(int, int) {
    // The right-button release already opened the main window's menu.
    m_right_click_handled = false;
}

bool SkinnedWindow::IsOverCorner(int x, int y) const {
    if (!m_resizable || !m_corner)
        return false;
    // The comparisons are strict: in a window 200 wide with a corner 16 wide, x counts from 185 to
    // 199. Without a corner picture the window cannot be resized with the mouse at all.
    return x > Width() - m_corner->Width() && x < Width() && y > Height() - m_corner->Height() &&
           y < Height();
}

void SkinnedWindow::SetCursorShape(CursorShape shape) {
    m_cursor = shape;
    if (m_native)
        m_native->SetCursor(shape);
}

void SkinnedWindow::OnLButtonDown(int x, int y) {
    // A press taken by a control starts neither a drag nor a resize.
    if (DispatchMouseDown(x, y))
        return;
    // Over the corner m_cursor is already the resize shape, so the shape saved on entering is
    // kept. Saving again would restore the resize cursor after the release.
    m_previous_cursor = m_corner_cursor_shown ? m_previous_cursor : m_cursor;
    // A rolled-up window keeps its height fixed to the caption, so a press at its corner moves it
    // instead.
    if (IsOverCorner(x, y) && !IsRolledUp()) {
        SetCursorShape(CursorShape::SizeNWSE);
        m_resizing = true;
    } else {
        SetCursorShape(CursorShape::Move);
        m_dragging = true;
    }
    m_drag_origin =
        m_pointer_screen_known ? m_pointer_screen : Point{m_rect.left + x, m_rect.top + y};
    // With the mouse captured, moves and the release still arrive when the pointer gets outside
    // the window.
    CaptureMouse();
}

void SkinnedWindow::OnLButtonUp(int x, int y) {
    DispatchMouseUp(x, y);
    if (m_dragging || m_resizing) {
        m_dragging = m_resizing = false;
        // Cleared together with restoring the cursor, so the next move decides afresh whether the
        // pointer is over the corner.
        m_corner_cursor_shown = false;
        SetCursorShape(m_previous_cursor);
    }
    ReleaseMouse();
}

void SkinnedWindow::OnMouseMove(int x, int y) {
    const Point screen =
        m_pointer_screen_known ? m_pointer_screen : Point{m_rect.left + x, m_rect.top + y};
    if (m_dragging || m_resizing) {
        // A move can be reported because the window shifted under a resting pointer; that must not
        // start another placement.
        if (screen == m_drag_origin)
            return;
        if (m_dragging)
            DragTo(screen);
        else
            ResizeTowards(screen);
        return;
    }
    if (!DispatchHover(x, y))
        OnHoverText(m_window_tooltip_text);
    const bool over_corner = IsOverCorner(x, y) && !IsRolledUp();
    // The shape changes only on entering or leaving the corner, so m_previous_cursor is saved once
    // and not overwritten by the resize shape.
    if (over_corner && !m_corner_cursor_shown) {
        m_previous_cursor = m_cursor;
        m_corner_cursor_shown = true;
        SetCursorShape(CursorShape::SizeNWSE);
    } else if (!over_corner && m_corner_cursor_shown) {
        m_corner_cursor_shown = false;
        SetCursorShape(m_previous_cursor);
    }
}

void SkinnedWindow::DragTo(Point screen) {
    int left = m_rect.left + (screen.x - m_drag_origin.x);
    int top = m_rect.top + (screen.y - m_drag_origin.y);
    // The main window stays on screen but for a margin.
    if (IsMainWindow()) {
        const Point kept = KeptOnScreen({left, top}, m_rect.Width(), m_rect.Height());
        left = kept.x;
        top = kept.y;
    }
    Resize(left, top, m_rect.Width(), m_rect.Height(), false);
    // The origin follows the pointer even when the window was held back. After pulling 50 pixels
    // past the limit, moving back 50 brings the window 50 inwards at once.
    m_drag_origin = screen;
}

Point SkinnedWindow::KeptOnScreen(Point top_left, int width, int height) const {
    // Bounding the sizes first keeps the subtractions below in range when a stored size is
    // damaged.
    width = std::clamp(width, 0, MAX_WINDOW_SIZE);
    height = std::clamp(height, 0, MAX_WINDOW_SIZE);
    const int left = std::min(top_left.x, m_screen.width + SCREEN_MARGIN - width);
    const int top = std::min(top_left.y, m_screen.height + SCREEN_MARGIN - height);
    // The left and top limits are applied last and win when the window is larger than the screen.
    // With a margin of 10, a screen of 1000 and a width of 1200, the right limit gives -190 and
    // the result is -10, so the caption's start stays reachable.
    return {std::max(left, -SCREEN_MARGIN), std::max(top, -SCREEN_MARGIN)};
}

void SkinnedWindow::ResizeTowards(Point screen) {
    const int step_x = WholeSteps(screen.x - m_drag_origin.x);
    // The main window is resized in width only.
    const int step_y = IsMainWindow() ? 0 : WholeSteps(screen.y - m_drag_origin.y);
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    // Despite the name, also true for shrinking, as long as the result is not below the minimum.
    const bool grows_x = step_x != 0 && width + step_x >= MinWidth();
    const bool grows_y = step_y != 0 && height + step_y >= MinHeight();
    // Returning without touching the origin lets small movements add up until they exceed one
    // step.
    if (!grows_x && !grows_y)
        return;
    // One direction may pass while the other would fall below its minimum, so both are limited
    // again here.
    const int new_width = std::max(width + step_x, MinWidth());
    const int new_height = step_y != 0 ? std::max(height + step_y, MinHeight()) : height;
    Resize(m_rect.left, m_rect.top, new_width, new_height, true);
    // Advances by whole steps rather than to the pointer, which keeps the remainder: with a step
    // of 10 and a distance of 27, 20 are used and 7 count towards the next.
    m_drag_origin.x += step_x;
    m_drag_origin.y += step_y;
    Invalidate(Rect{0, 0, Width(), Height()});
}

void SkinnedWindow::OnDoubleClick(int x, int y) {
    // The second press of a double click arrives as this event, so controls get it as an ordinary
    // press first. A double click on no control rolls the window up or down if it hit the caption.
    if (StageControl* control = DispatchMouseDown(x, y)) {
        if (auto* toolkit_control = dynamic_cast<ToolkitControl*>(control))
            toolkit_control->OnDoubleClick(x, y);
        return;
    }
    RollUp(y);
}

void SkinnedWindow::OnWheel(const WindowEvent& event) {
    // The first match in control order takes the wheel: a control under the pointer that comes
    // earlier wins over a focused one that comes later.
    for (StageControl* control : Controls()) {
        auto* toolkit_control = dynamic_cast<ToolkitControl*>(control);
        if (toolkit_control && toolkit_control->IsVisible() &&
            (toolkit_control->IsFocused() ||
             toolkit_control->Contains(event.position.x, event.position.y))) {
            toolkit_control->OnWheel(event.wheel_delta);
            return;
        }
    }
}

void SkinnedWindow::CaptureMouse() {
    if (m_native)
        m_native->CaptureMouse();
}

void SkinnedWindow::ReleaseMouse() {
    if (m_native)
        m_native->ReleaseMouse();
}

// --- Keyboard ---------------------------------------------------------------

void SkinnedWindow::OnKeyDown(const WindowEvent& event) {
    // Accelerators and help belong to the main window whichever window has the keyboard; a window
    // without one asks itself.
    SkinnedWindow* main = s_main_window ? s_main_window : this;
    if (main->HandleAccelerator(event.key_code, event.modifiers))
        return;
    main->DismissTransientMessage();
    if (event.key_code == KeyCode::F1) {
        main->OpenHelp();
        return;
    }
    // Comes before the Enter and Escape test below, so this is where a window can make use of
    // those two keys. They do not reach the controls through DispatchKey.
    if (PreTranslateKey(event.key_code, event.modifiers))
        return;
    // Enter and Escape never close a window.
    if (event.key_code == KeyCode::ENTER || event.key_code == KeyCode::ESCAPE)
        return;
    DispatchKey(event.key_code, event.modifiers);
}

// --- Layout and gluing ------------------------------------------------------

void SkinnedWindow::PlaceNative(const Rect& rect) {
    // Compared before SetSize changes Width and Height. m_rect is set ahead of SetBounds, so code
    // that runs during that call already reads the new place.
    const bool new_size = rect.Width() != Width() || rect.Height() != Height();
    m_rect = rect;
    if (m_native)
        m_native->SetBounds(rect);
    if (new_size)
        SetSize(rect.Width(), rect.Height());
}

void SkinnedWindow::PlaceCornerAndCloseButton() {
    // While rolled up the corner stays where it was; unrolling comes back through Resize and puts
    // it right.
    if (m_corner && m_resizable && !IsRolledUp())
        m_corner->SetPosition(Width() - m_corner->Width(), Height() - m_corner->Height(),
                              m_corner->Z());
    if (m_close_button) {
        const std::string path = GetSkinName() + "/Bt_Close";
        m_close_button->SetPosition(SkinCoord(path, "x", this), SkinCoord(path, "y", this),
                                    m_close_button->Z());
    }
}

void SkinnedWindow::Resize(int x, int y, int width, int height, bool repaint) {
    // Sizes come from settings files too; a damaged one must not ask for a
    // back buffer of gigabytes.
    width = std::clamp(width, 0, MAX_WINDOW_SIZE);
    height = std::clamp(height, 0, MAX_WINDOW_SIZE);
    // While ShowPanel places the main window it is not yet on this list, so restoring its position
    // does not carry the other windows along.
    const bool shown =
        std::find(s_shown_windows.begin(), s_shown_windows.end(), this) != s_shown_windows.end();
    // Must run before PlaceNative, since it needs the old rectangle next to the new one.
    if (IsMainWindow() && shown)
        FollowMainWindow(m_rect, Rect::FromSize(x, y, width, height));
    // Must also precede PlaceNative, after which Width and Height would already equal the new size
    // and the frame would not be rebuilt.
    if (!m_frame || width != Width() || height != Height())
        BuildFrame(width, height);
    SnapToShownWindows(*this, x, y, width, height);
    PlaceNative(Rect::FromSize(x, y, width, height));
    PlaceCornerAndCloseButton();
    RecomputeGlue();
    // The main window's record is not written on each move; CloseWindow and HidePanel store it.
    if (!IsMainWindow())
        StoreWindowState();
    if (repaint && m_native && m_native->IsVisible())
        Redraw(m_native.get());
}

// A plain shift: unlike Resize it does not snap, recompute glue, store the record or make other
// windows follow. The size is unchanged, so the frame stays valid.
void SkinnedWindow::MoveBy(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    m_rect = Rect::FromSize(m_rect.left + dx, m_rect.top + dy, m_rect.Width(), m_rect.Height());
    if (m_native)
        m_native->SetBounds(m_rect);
}

bool SkinnedWindow::RollUp(int y) {
    if (m_caption_height == 0 || y >= m_caption_height)
        return false;
    WindowStateRecord* record = FindWindowState(GetSkinName());
    // A reference, so the height saved below lands in the record, or in the member when the window
    // has none. StoreWindowState does not touch this field, so it survives the rolled-up height
    // being stored.
    int& size_before = record ? record->size_before_rollup : m_rollup_height_fallback;
    int new_height;
    // The current height decides the direction. With a caption of 20 and a height of 200, the
    // first call saves 200 and shrinks to 20, a delta of -180; the next goes back to 200, a delta
    // of 180.
    if (m_rect.Height() == m_caption_height) {
        new_height = size_before;
    } else {
        size_before = m_rect.Height();
        new_height = m_caption_height;
    }
    const int delta = new_height - m_rect.Height();
    // Called before Resize because the windows below are found by the bottom edge as it was.
    CascadeBelow(*this, m_rect.bottom, delta);
    Resize(m_rect.left, m_rect.top, m_rect.Width(), new_height, true);
    return true;
}

void SkinnedWindow::StoreWindowState() {
    WindowStateRecord* record = FindWindowState(GetSkinName());
    if (!record)
        return;
    record->x = m_rect.left;
    record->y = m_rect.top;
    // The main window's size lasts only for the run.
    if (!IsMainWindow()) {
        record->width = m_rect.Width();
        record->height = m_rect.Height();
    }
    record->visible = m_visible;
    record->glued = m_glue.glued;
    record->glued_move = m_glue.move;
    record->glued_resize_x = m_glue.resize_x;
    record->glued_resize_y = m_glue.resize_y;
    // The offset from the main window lets ShowPanel restore a glued panel beside it. With the
    // main window at 100, 50 and the panel at 300, 80 the offset is 200, 30; if the main window
    // next opens at 0, 0, the panel starts from 200, 30.
    const Rect main = s_main_window ? s_main_window->WindowRect() : Rect{};
    record->delta_x = m_rect.left - main.left;
    record->delta_y = m_rect.top - main.top;
}

// --- Showing and hiding -----------------------------------------------------

void SkinnedWindow::ShowPanel() {
    m_visible = true;
    m_opened = true;
    if (m_closed && m_native) {
        // A closed window opens again: back in the list and ticking.
        m_closed = false;
        AddOnce(s_all_windows, this);
        m_native->SetTimer(m_timer_id, TIMER_INTERVAL_MS);
        // Without this the whole time spent closed would be counted as elapsed in the first tick.
        m_last_tick = Now();
    }
    // Stands in when the window has no stored record, so the code below needs one path; what is
    // written to it is lost on return.
    WindowStateRecord fallback{.name = GetSkinName()};
    WindowStateRecord* found = FindWindowState(GetSkinName());
    WindowStateRecord& record = found ? *found : fallback;
    auto lowest_without_this = [this] {
        // Hidden for the moment of the search, so the window does not take itself for the lowest
        // one and get placed under itself.
        m_visible = false;
        const Point corner = LowestWindowCorner();
        m_visible = true;
        return corner;
    };
    // A window that was never placed opens in its initial size below the lowest window.
    if (record.x == NEVER_PLACED) {
        const Point corner = lowest_without_this();
        record.x = corner.x;
        record.y = corner.y;
        Resize(corner.x, corner.y, InitialWidth(), InitialHeight(), false);
    } else {
        m_glue = GlueFlags{record.glued, record.glued_move, record.glued_resize_x,
                           record.glued_resize_y};
        Point place{record.x, record.y};
        // A glued panel follows the main window's present position rather than its own old
        // coordinates, which may date from before the main window moved.
        if (m_glue.AnyState() && s_main_window) {
            place = {s_main_window->WindowRect().left + record.delta_x,
                     s_main_window->WindowRect().top + record.delta_y};
        }
        const int width = record.width;
        const int height = record.height;
        // Where the main window was may lie far off the screen: a damaged file,
        // or a screen that has gone since. It opens as a drag would leave it.
        if (IsMainWindow())
            place = KeptOnScreen(place, width, height);
        Resize(place.x, place.y, width, height, false);
        // A panel keeps its restored place only if it has glue and no other visible window has the
        // same top-left corner. Otherwise it goes below the lowest window in its initial size.
        if (!IsMainWindow() && (!m_glue.AnyState() || SharesTopLeftWithAnother()))
            PlaceUnderLowestWindow(record, lowest_without_this());
    }
    if (m_native) {
        m_native->Show();
        FullPaint(m_native.get());
    }
    JoinShownList();
    // Only a shown window has contact, so its flags settle now rather than at
    // its first move.
    RecomputeGlue();
    if (!IsMainWindow())
        StoreWindowState();
}

// Two windows with the same top-left corner would cover each other, so ShowPanel moves the one
// being opened.
bool SkinnedWindow::SharesTopLeftWithAnother() const {
    for (const SkinnedWindow* other : s_all_windows)
        if (other != this && other->m_visible && other->m_rect.left == m_rect.left &&
            other->m_rect.top == m_rect.top)
            return true;
    return false;
}

void SkinnedWindow::PlaceUnderLowestWindow(WindowStateRecord& record, Point corner) {
    record.x = corner.x;
    record.y = corner.y;
    int x = corner.x;
    int y = corner.y;
    // Each correction also shifts the window by 30 the other way, so windows pushed back to the
    // same edge do not land exactly on each other. With a screen height of 800, a margin of 10 and
    // a stored height of 200, a y of 700 becomes 610 and x grows by 30.
    if (x < -SCREEN_MARGIN) {
        x = -SCREEN_MARGIN;
        y += 30;
    }
    if (y < -SCREEN_MARGIN) {
        y = -SCREEN_MARGIN;
        x += 30;
    }
    if (x + record.width > m_screen.width + SCREEN_MARGIN) {
        x = m_screen.width + SCREEN_MARGIN - record.width;
        y += 30;
    }
    if (y + record.height > m_screen.height + SCREEN_MARGIN) {
        y = m_screen.height + SCREEN_MARGIN - record.height;
        x += 30;
    }
    Resize(x, y, InitialWidth(), InitialHeight(), false);
}

void SkinnedWindow::HidePanel(bool remember_as_open) {
    // A window that is not shown keeps its record, so a second call cannot overwrite the
    // remembered open state.
    if (std::find(s_shown_windows.begin(), s_shown_windows.end(), this) == s_shown_windows.end())
        return;
    if (!remember_as_open)
        m_visible = false;
    // Stored between the two assignments: with remember_as_open the record still says visible,
    // while the window itself is marked hidden right after. m_opened is left as it is, unlike in
    // CloseWindow.
    StoreWindowState();
    m_visible = false;
    Close();
}

void SkinnedWindow::CloseWindow() {
    // Cleared before the loop, so this window's own record says hidden, while the other shown
    // windows store their current state.
    m_visible = false;
    m_opened = false;
    // Walks a copy, so the loop does not depend on the shared list staying unchanged. It runs
    // before Close, which takes this window off that list.
    for (SkinnedWindow* window : std::vector<SkinnedWindow*>(s_shown_windows))
        window->StoreWindowState();
    Close();
}

} // namespace orvela
