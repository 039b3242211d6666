// HeadlessPlatform, the deterministic backend. Implements:
// - process services: virtual tick count, fixed screen, in-memory clipboard,
//   recorded message boxes, recorded program and document starts, in-process
//   instance locks, window lookup, command and close posting, bring to front;
// - native windows (HeadlessWindow) and the event loop over a per-program queue;
// - injected mouse (with capture, activation, double clicks) and keyboard;
// - text through the FreeType engine.
#include "platform/headless/HeadlessPlatform.h"

#include "platform/freetype/FreeTypeFontEngine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orvela {

namespace {

// Acts as one program on a HeadlessDesktop, with its own event queue and recorded side effects.
// Injected mouse and keyboard input picks a target window on the desktop, is posted to the queue
// of the program that owns it, and is delivered at once unless that program is already inside a
// delivery. RunEventLoop and ProcessPendingEvents both drain the queue through DeliverOne. Queued
// events name their window by handle, so a window may end while events for it still wait.
constexpr std::uint64_t DOUBLE_CLICK_MILLISECONDS = 500;
constexpr int DOUBLE_CLICK_DISTANCE = 4;

// Holds a lock name for as long as the object lives. It shares ownership of the desktop, so the
// release in the destructor works even after the platform is gone.
class HeadlessInstanceLock final : public InstanceLock {
public:
    HeadlessInstanceLock(std::shared_ptr<HeadlessDesktop> desktop, std::string name)
        : m_desktop(std::move(desktop)), m_name(std::move(name)) {}
    ~HeadlessInstanceLock() override { m_desktop->ReleaseLock(m_name); }

private:
    std::shared_ptr<HeadlessDesktop> m_desktop;
    std::string m_name;
};

} // namespace

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(std::make_shared<HeadlessDesktop>()) {}

HeadlessPlatform::HeadlessPlatform(std::shared_ptr<HeadlessDesktop> desktop)
    : m_desktop(std::move(desktop)) {
    // From here on the desktop reaches this program through a plain pointer; the destructor takes
    // it out again.
    m_desktop->AddProgram(this);
}

HeadlessPlatform::~HeadlessPlatform() {
    m_desktop->RemoveProgram(this);
}

// --- Process services ---

bool HeadlessPlatform::SetClipboardText(std::string_view latin1) {
    m_desktop->clipboard = latin1;
    return true;
}

// Never blocks: the box is recorded, then the next queued answer is used. With no answers left,
// Yes is returned for a YesNo box and Ok for the others.
MessageBoxResult HeadlessPlatform::ShowMessageBox(std::string_view text, std::string_view caption,
                                                  MessageBoxButtons buttons, MessageBoxIcon icon) {
    m_message_boxes.push_back({std::string(text), std::string(caption), buttons, icon});
    if (!m_answers.empty()) {
        MessageBoxResult answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
}

bool HeadlessPlatform::OpenDocument(std::string_view path_or_address) {
    // Without a handler the request is refused and leaves no record.
    if (!m_document_handler)
        return false;
    m_opened_documents.push_back({std::string(path_or_address), {}});
    return true;
}

bool HeadlessPlatform::StartProgram(std::string_view program,
                                    const std::vector<std::string>& arguments) {
    RecordedStart start{std::string(program), arguments};
    // Recorded before the starter runs, so a start that the starter refuses is listed too. With no
    // starter the start counts as successful.
    m_started_programs.push_back(start);
    return m_program_starter ? m_program_starter(start) : true;
}

// The desktop keeps the set of names, so a second program on the same desktop gets null while the
// first still holds its lock.
std::unique_ptr<InstanceLock> HeadlessPlatform::TryLockInstance(std::string_view name) {
    if (!m_desktop->TakeLock(std::string(name)))
        return nullptr;
    return std::make_unique<HeadlessInstanceLock>(m_desktop, std::string(name));
}

// Searches the windows of every program on the desktop, from the top of the stacking order down,
// so the uppermost of several equal titles wins. Handles start at 1, which leaves 0 free to mean
// none.
WindowHandle HeadlessPlatform::FindTopLevelWindow(std::string_view title) {
    const auto& windows = m_desktop->Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->Kind() == WindowKind::TopLevel && (*it)->Title() == title)
            return (*it)->Handle();
    }
    return 0;
}

bool HeadlessPlatform::PostCommand(WindowHandle handle, int command_code) {
    HeadlessWindow* window = m_desktop->FindWindow(handle);
    if (window == nullptr)
        return false;
    WindowEvent event;
    event.type = WindowEventType::Command;
    event.command_code = command_code;
    // The window may belong to another program, so the event goes into its owner's queue and waits
    // there until that program delivers it.
    window->Owner().Post(window, event);
    return true;
}

bool HeadlessPlatform::PostCloseRequest(WindowHandle handle) {
    HeadlessWindow* window = m_desktop->FindWindow(handle);
    if (window == nullptr)
        return false;
    WindowEvent event;
    event.type = WindowEventType::CloseRequest;
    window->Owner().Post(window, event);
    return true;
}

bool HeadlessPlatform::BringToFront(WindowHandle handle) {
    HeadlessWindow* window = m_desktop->FindWindow(handle);
    if (window == nullptr)
        return false;
    window->BringToFront();
    return true;
}

// --- Windows and the event loop ---

std::unique_ptr<NativeWindow> HeadlessPlatform::CreateNativeWindow(const WindowOptions& options) {
    return std::make_unique<HeadlessWindow>(*this, m_desktop->NextHandle(), options);
}

// Each run adds its own quit slot, so a modal loop can run inside an event handler of an outer
// loop. The loop returns the quit code, or -1 when the queue is empty and the idle handler is
// missing or returns false.
int HeadlessPlatform::RunEventLoop() {
    m_quit_codes.emplace_back();
    const size_t level = m_quit_codes.size();
    int code = -1;
    for (;;) {
        // Checked before each delivery, so events still queued at the quit stay there for whoever
        // drains the queue next. The slot is looked up afresh by index because nested runs add and
        // remove entries.
        if (m_quit_codes[level - 1]) {
            code = *m_quit_codes[level - 1];
            break;
        }
        if (!m_pending.empty()) {
            DeliverOne();
            continue;
        }
        // A true result means the idle handler did something, so the queue is checked again.
        if (!m_idle_handler || !m_idle_handler())
            break;
    }
    m_quit_codes.pop_back();
    return code;
}

void HeadlessPlatform::QuitEventLoop(int code) {
    // Only the innermost loop is told to stop; outside a loop the call does nothing.
    if (!m_quit_codes.empty())
        m_quit_codes.back() = code;
}

void HeadlessPlatform::ProcessPendingEvents() {
    // Events that handlers post while this runs are delivered too, so it returns only once the
    // queue is empty.
    while (!m_pending.empty())
        DeliverOne();
}

void HeadlessPlatform::DeliverOne() {
    // Copied and removed before delivery, because the handler may post, remove or deliver further
    // events itself.
    PendingEvent pending = m_pending.front();
    m_pending.pop_front();
    HeadlessWindow* window = m_desktop->FindWindow(pending.window);
    // The window may have ended since the event was posted; the event is then dropped.
    if (window == nullptr || &window->Owner() != this)
        return;
    // Any event but a timer wakes the resting timers of all this program's windows, not just those
    // of the receiver.
    if (pending.event.type != WindowEventType::Timer)
        WakeRestingTimers();
    // Saved and restored, not simply cleared, because a handler may run a nested loop that
    // delivers more events; the outer delivery must still count as busy afterwards.
    const bool was_delivering = m_delivering;
    m_delivering = true;
    window->Deliver(pending.event);
    m_delivering = was_delivering;
}

void HeadlessPlatform::WakeRestingTimers() {
    for (HeadlessWindow* window : m_windows)
        window->WakeTimers();
}

void HeadlessPlatform::Post(HeadlessWindow* window, const WindowEvent& event) {
    if (event.type == WindowEventType::Paint) {
        // Paint requests of one window merge into one, as desktops do.
        for (PendingEvent& pending : m_pending) {
            if (pending.window == window->Handle() &&
                pending.event.type == WindowEventType::Paint) {
                // Grows the waiting area to the box around both: (0, 0, 10, 10) and (20, 5, 30,
                // 15) give (0, 0, 30, 15). The merged event keeps its earlier place in the queue.
                Rect& area = pending.event.area;
                area = {std::min(area.left, event.area.left), std::min(area.top, event.area.top),
                        std::max(area.right, event.area.right),
                        std::max(area.bottom, event.area.bottom)};
                return;
            }
        }
    }
    m_pending.push_back({window->Handle(), event});
}

void HeadlessPlatform::DeliverUnlessBusy() {
    // During a delivery the new event just waits in the queue, so a handler that injects input is
    // not entered again from here.
    if (!m_delivering)
        ProcessPendingEvents();
}

void HeadlessPlatform::ForgetWindow(HeadlessWindow* window) {
    std::erase(m_windows, window);
    RemovePendingEvents(window);
    // Cleared so that a later window at the same address cannot complete a double click begun on
    // this one.
    if (m_last_press_window == window)
        m_last_press_window = nullptr;
}

void HeadlessPlatform::RemovePendingEvents(HeadlessWindow* window) {
    const WindowHandle handle = window->Handle();
    std::erase_if(m_pending,
                  [handle](const PendingEvent& pending) { return pending.window == handle; });
}

std::unique_ptr<Font> HeadlessPlatform::RealiseFont(const FontRequest& request) {
    // The engine is created on the first request, so programs that draw no text never start
    // FreeType. After a failure the pointer stays null and the next request tries again; the
    // message is dropped.
    if (!m_font_engine) {
        std::string error;
        m_font_engine = FreeTypeFontEngine::Create(error);
        if (!m_font_engine)
            return nullptr;
    }
    return m_font_engine->RealiseFont(request);
}

// --- Injected input ---

static Point ToScreen(const NativeWindow& window, Point position) {
    const Rect bounds = window.Bounds();
    return {bounds.left + position.x, bounds.top + position.y};
}

// The common path of all injected mouse input. It moves the cursor, picks the target, handles
// stacking, activation and double clicks for presses, then posts one event and delivers it.
void HeadlessPlatform::DeliverMouse(WindowEventType type, Point screen_position, MouseButton button,
                                    int modifiers, int wheel_delta) {
    m_desktop->SetCursorPosition(screen_position);
    // A window with the capture gets the event wherever the pointer is; otherwise the visible
    // window under it does.
    HeadlessWindow* target = m_desktop->CaptureWindow();
    if (target == nullptr)
        target = m_desktop->WindowAt(screen_position);
    // A pointer that leaves a window wakes its program, as a desktop's leave
    // notice does, though no event reaches the window.
    HeadlessWindow* left = m_desktop->FindWindow(m_pointer_window);
    if (left != nullptr && left != target)
        left->Owner().WakeRestingTimers();
    // Kept as a handle, so that if the window ends before the next mouse event the lookup above
    // finds nothing.
    m_pointer_window = target ? target->Handle() : 0;
    if (target == nullptr) {
        DeliverUnlessBusy();
        return;
    }
    if (type == WindowEventType::MouseDown) {
        // A press activates a top-level window and raises it, as on a desktop.
        m_desktop->Raise(target);
        if (target->Kind() == WindowKind::TopLevel)
            m_desktop->Activate(target);
        // Needs the same window and button, at most 500 ms and at most 4 pixels along each axis. A
        // press after a double starts afresh: quick presses at 0, 200 and 400 ms give single,
        // double, single.
        const bool is_double =
            !m_last_press_was_double && m_last_press_window == target &&
            m_last_press_button == button &&
            m_desktop->Now() - m_last_press_time <= DOUBLE_CLICK_MILLISECONDS &&
            std::abs(screen_position.x - m_last_press_position.x) <= DOUBLE_CLICK_DISTANCE &&
            std::abs(screen_position.y - m_last_press_position.y) <= DOUBLE_CLICK_DISTANCE;
        m_last_press_window = target;
        m_last_press_button = button;
        m_last_press_position = screen_position;
        m_last_press_time = m_desktop->Now();
        m_last_press_was_double = is_double;
        // The second press arrives as a DoubleClick in place of its MouseDown, not in addition to
        // it.
        if (is_double)
            type = WindowEventType::DoubleClick;
    }
    WindowEvent event;
    event.type = type;
    event.screen_position = screen_position;
    // Relative to the target's corner, and outside its bounds when captured: with the window's
    // left edge at 100, a pointer at 90 gives -10.
    event.position = {screen_position.x - target->Bounds().left,
                      screen_position.y - target->Bounds().top};
    event.button = button;
    event.modifiers = modifiers;
    event.wheel_delta = wheel_delta;
    target->Owner().Post(target, event);
    // The target may belong to another program, so its owner's queue is drained first and then
    // this program's own, which may hold events posted meanwhile.
    target->Owner().DeliverUnlessBusy();
    DeliverUnlessBusy();
}

void HeadlessPlatform::MouseMove(const NativeWindow& window, Point position, int modifiers) {
    MouseMoveTo(ToScreen(window, position), modifiers);
}

void HeadlessPlatform::MouseDown(const NativeWindow& window, Point position, MouseButton button,
                                 int modifiers) {
    MouseDownAt(ToScreen(window, position), button, modifiers);
}

void HeadlessPlatform::MouseUp(const NativeWindow& window, Point position, MouseButton button,
                               int modifiers) {
    MouseUpAt(ToScreen(window, position), button, modifiers);
}

void HeadlessPlatform::Click(const NativeWindow& window, Point position, MouseButton button,
                             int modifiers) {
    MouseDown(window, position, button, modifiers);
    // The position is turned into screen coordinates again for the release, so if the press moved
    // the window, the release follows it.
    MouseUp(window, position, button, modifiers);
}

void HeadlessPlatform::MouseMoveTo(Point screen_position, int modifiers) {
    // A move has no button; Left only fills the parameter.
    DeliverMouse(WindowEventType::MouseMove, screen_position, MouseButton::Left, modifiers);
}

void HeadlessPlatform::MouseDownAt(Point screen_position, MouseButton button, int modifiers) {
    DeliverMouse(WindowEventType::MouseDown, screen_position, button, modifiers);
}

void HeadlessPlatform::MouseUpAt(Point screen_position, MouseButton button, int modifiers) {
    DeliverMouse(WindowEventType::MouseUp, screen_position, button, modifiers);
}

void HeadlessPlatform::MouseWheelAt(Point screen_position, int delta, int modifiers) {
    DeliverMouse(WindowEventType::MouseWheel, screen_position, MouseButton::Left, modifiers, delta);
}

// Sends a key event to the desktop's active window, whichever program owns it. With no active
// window the key is lost, but waiting events are still delivered.
void HeadlessPlatform::DeliverKey(WindowEvent event) {
    HeadlessWindow* target = m_desktop->ActiveWindow();
    if (target == nullptr) {
        DeliverUnlessBusy();
        return;
    }
    target->Owner().Post(target, event);
    target->Owner().DeliverUnlessBusy();
    DeliverUnlessBusy();
}

void HeadlessPlatform::KeyDown(int key_code, int modifiers, bool repeat) {
    WindowEvent event;
    event.type = WindowEventType::KeyDown;
    event.key_code = key_code;
    event.modifiers = modifiers;
    event.repeat = repeat;
    DeliverKey(event);
}

void HeadlessPlatform::KeyUp(int key_code, int modifiers) {
    WindowEvent event;
    event.type = WindowEventType::KeyUp;
    event.key_code = key_code;
    event.modifiers = modifiers;
    DeliverKey(event);
}

void HeadlessPlatform::Character(std::uint8_t character, int modifiers) {
    WindowEvent event;
    event.type = WindowEventType::Character;
    event.character = character;
    event.modifiers = modifiers;
    DeliverKey(event);
}

// The character a key gives on a US layout, 0 when it gives none.
static int CharacterOfKey(int key_code, int modifiers) {
    const bool shift = (modifiers & MODIFIER_SHIFT) != 0;
    if (key_code >= 'A' && key_code <= 'Z') {
        // Control comes before Shift and gives the control codes: Control+A is 1 and Control+Z is
        // 26.
        if (modifiers & MODIFIER_CONTROL)
            return key_code - 'A' + 1;
        // Letter key codes are the capitals, so without Shift 'C' (67) becomes 'c' (99).
        return shift ? key_code : key_code - 'A' + 'a';
    }
    if (modifiers & (MODIFIER_CONTROL | MODIFIER_ALT))
        return 0;
    // A shifted digit falls through to the switch and gives no character.
    if (key_code >= '0' && key_code <= '9' && !shift)
        return key_code;
    switch (key_code) {
    case KeyCode::SPACE:
    case KeyCode::ENTER:
    case KeyCode::TAB:
    case KeyCode::BACKSPACE:
    case KeyCode::ESCAPE:
        return key_code;
    default:
        return 0;
    }
}

// Follows the order of a real keyboard: key down, then the character if the key gives one, then
// key up.
void HeadlessPlatform::KeyPress(int key_code, int modifiers) {
    KeyDown(key_code, modifiers);
    if (int character = CharacterOfKey(key_code, modifiers))
        Character(static_cast<std::uint8_t>(character), modifiers);
    KeyUp(key_code, modifiers);
}

// The key that types a character, as far as tests need it.
static int KeyOfCharacter(std::uint8_t character) {
    // The 0x80 limit keeps accented Latin-1 letters out, whatever the C locale says about them.
    if (std::isalpha(character) && character < 0x80)
        return std::toupper(character);
    if ((character >= '0' && character <= '9') || character == ' ')
        return character;
    switch (character) {
    case '.':
        return KeyCode::OEM_PERIOD;
    case ',':
        return KeyCode::OEM_COMMA;
    case '-':
        return KeyCode::OEM_MINUS;
    case '=':
        return KeyCode::OEM_PLUS;
    case '/':
        return KeyCode::OEM_SLASH;
    case '\n':
    case '\r':
        return KeyCode::ENTER;
    default:
        return 0;
    }
}

// Sends each character with the key that would type it. Characters for which KeyOfCharacter
// returns 0, such as '!' or accented letters, arrive as a Character event alone.
void HeadlessPlatform::TypeText(std::string_view latin1) {
    for (char c : latin1) {
        const auto character = static_cast<std::uint8_t>(c);
        const int key = KeyOfCharacter(character);
        // Only ASCII capitals count as shifted: 'A' is sent with Shift, 'a' and '1' without.
        const int modifiers = std::isupper(character) && character < 0x80 ? MODIFIER_SHIFT : 0;
        if (key != 0)
            KeyDown(key, modifiers);
        // A line feed is sent as the character of the Enter key, matching what KeyPress sends for
        // Enter.
        Character(character == '\n' ? KeyCode::ENTER : character, modifiers);
        if (key != 0)
            KeyUp(key, modifiers);
    }
}

// Looks only at this program's own windows, unlike FindTopLevelWindow, and accepts any kind of
// window. The first match in m_windows wins, whatever the stacking order.
HeadlessWindow* HeadlessPlatform::WindowTitled(std::string_view title) const {
    for (HeadlessWindow* window : m_windows) {
        if (window->Title() == title)
            return window;
    }
    return nullptr;
}

} // namespace orvela
