#pragma once
// The deterministic backend for tests: one "program" on a HeadlessDesktop. Time
// moves only when the test advances it, input is injected by the test, message
// boxes are recorded and answered from a queue, programs and documents are only
// recorded (or handed to a test callback). Text is real (FreeType), so drawn
// text can be checked pixel by pixel.

#include "platform/Platform.h"
#include "platform/headless/HeadlessDesktop.h"
#include "platform/headless/HeadlessWindow.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvela {

struct RecordedMessageBox {
    std::string text;
    std::string caption;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
};

struct RecordedStart {
    std::string program; // program file, or the document or address for OpenDocument
    std::vector<std::string> arguments;
};

class FreeTypeFontEngine;

class HeadlessPlatform final : public Platform {
public:
    // A program alone on a desktop of its own.
    HeadlessPlatform();
    // A program on a desktop shared with other programs.
    explicit HeadlessPlatform(std::shared_ptr<HeadlessDesktop> desktop);
    ~HeadlessPlatform() override;

    std::string_view Name() const override { return "headless"; }
    std::uint64_t TickCount() override { return m_desktop->Now(); }
    Size ScreenSize() override { return m_desktop->ScreenSize(); }
    Point CursorPosition() override { return m_desktop->CursorPosition(); }
    bool SetClipboardText(std::string_view latin1) override;
    std::string ClipboardText() override { return m_desktop->clipboard; }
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

    // --- For tests: time ---

    HeadlessDesktop& Desktop() { return *m_desktop; }
    const std::shared_ptr<HeadlessDesktop>& SharedDesktop() const { return m_desktop; }
    // Advances the desktop's clock (every program's timers fire) and delivers events.
    void AdvanceTime(std::uint64_t milliseconds) { m_desktop->AdvanceTime(milliseconds); }

    // --- For tests: input, delivered at once (queued when injected from inside an event) ---

    // Mouse at a point of the window's client area; routed like real input:
    // to the capture window if any, else to the visible window under the point.
    void MouseMove(const NativeWindow& window, Point position, int modifiers = 0);
    void MouseDown(const NativeWindow& window, Point position,
                   MouseButton button = MouseButton::Left, int modifiers = 0);
    void MouseUp(const NativeWindow& window, Point position, MouseButton button = MouseButton::Left,
                 int modifiers = 0);
    void Click(const NativeWindow& window, Point position, MouseButton button = MouseButton::Left,
               int modifiers = 0);
    // Mouse at a screen point.
    void MouseMoveTo(Point screen_position, int modifiers = 0);
    void MouseDownAt(Point screen_position, MouseButton button, int modifiers = 0);
    void MouseUpAt(Point screen_position, MouseButton button, int modifiers = 0);
    void MouseWheelAt(Point screen_position, int delta, int modifiers = 0);
    // Keyboard to the active window; KeyPress gives KeyDown, Character when the
    // key has one (letters, digits, space, Enter, Tab, Backspace, Escape), KeyUp.
    void KeyDown(int key_code, int modifiers = 0, bool repeat = false);
    void KeyUp(int key_code, int modifiers = 0);
    void KeyPress(int key_code, int modifiers = 0);
    void Character(std::uint8_t character, int modifiers = 0);
    // Types Latin-1 text as characters, each between a KeyDown and KeyUp of its key.
    void TypeText(std::string_view latin1);

    // --- For tests: what the program did ---

    HeadlessWindow* WindowTitled(std::string_view title) const;
    const std::vector<HeadlessWindow*>& Windows() const { return m_windows; }
    const std::vector<RecordedMessageBox>& MessageBoxes() const { return m_message_boxes; }
    // Answer of the next message box; without one the first button answers.
    void QueueMessageBoxAnswer(MessageBoxResult answer) { m_answers.push_back(answer); }
    const std::vector<RecordedStart>& StartedPrograms() const { return m_started_programs; }
    const std::vector<RecordedStart>& OpenedDocuments() const { return m_opened_documents; }
    // Called by StartProgram (e.g. to start a second program on the desktop); its
    // result is StartProgram's. Without it StartProgram records and succeeds.
    void SetProgramStarter(std::function<bool(const RecordedStart&)> starter) {
        m_program_starter = std::move(starter);
    }
    // Whether the desktop has a handler for documents (on by default).
    void SetDocumentHandlerPresent(bool present) { m_document_handler = present; }
    // Called by RunEventLoop whenever no event is waiting; returning false ends the
    // loop with code -1. Without it an idle loop ends at once with -1 (never hangs).
    void SetIdleHandler(std::function<bool()> handler) { m_idle_handler = std::move(handler); }
    // Number of RunEventLoop calls running now.
    int LoopDepth() const { return static_cast<int>(m_quit_codes.size()); }

    // --- For the headless backend ---

    void Post(HeadlessWindow* window, const WindowEvent& event);
    // Delivers the queue unless an event of this program is being delivered now
    // (input injected from inside a handler waits for the handler to return).
    void DeliverUnlessBusy();
    void ForgetWindow(HeadlessWindow* window);
    void NoteWindow(HeadlessWindow* window) { m_windows.push_back(window); }
    void RemovePendingEvents(HeadlessWindow* window);

private:
    struct PendingEvent {
        WindowHandle window;
        WindowEvent event;
    };
    void DeliverMouse(WindowEventType type, Point screen_position, MouseButton button,
                      int modifiers, int wheel_delta = 0);
    void DeliverKey(WindowEvent event);
    void DeliverOne();
    // Input may change what any window shows: every resting timer runs again.
    void WakeRestingTimers();

    std::shared_ptr<HeadlessDesktop> m_desktop;
    std::vector<HeadlessWindow*> m_windows;
    std::deque<PendingEvent> m_pending;
    bool m_delivering = false;
    std::vector<std::optional<int>> m_quit_codes;
    std::vector<RecordedMessageBox> m_message_boxes;
    std::deque<MessageBoxResult> m_answers;
    std::vector<RecordedStart> m_started_programs;
    std::vector<RecordedStart> m_opened_documents;
    std::function<bool(const RecordedStart&)> m_program_starter;
    bool m_document_handler = true;
    std::function<bool()> m_idle_handler;
    std::unique_ptr<FreeTypeFontEngine> m_font_engine;
    // Last press, for double-click detection.
    HeadlessWindow* m_last_press_window = nullptr;
    // The window the pointer was last over, to tell its program that it left.
    WindowHandle m_pointer_window = 0;
    MouseButton m_last_press_button = MouseButton::Left;
    Point m_last_press_position;
    std::uint64_t m_last_press_time = 0;
    bool m_last_press_was_double = false;
};

} // namespace orvela
