// SdlMessageBox. Implements: the box's window (framed dialog or borderless
// with its own caption), its picture, mouse tracking of the buttons, Return,
// Escape and close, activation when shown, and the modal run.
#include "platform/sdl/SdlMessageBox.h"

#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/X11WindowServices.h"

#include <span>
#include <string>
#include <utility>

namespace orvela {

namespace {

constexpr const char* FACE = "Arial";
constexpr int TEXT_POINTS = 10;
constexpr int MARK_POINTS = 16;

TextMeasure MeasureOf(const Font& font) {
    return {[&font](std::string_view latin1) { return font.MeasureText(latin1).width; },
            font.Height()};
}

} // namespace

std::optional<MessageBoxResult> SdlMessageBox::Run(SdlPlatform& platform, std::string_view text,
                                                   std::string_view caption,
                                                   MessageBoxButtons buttons, MessageBoxIcon icon) {
    std::unique_ptr<Font> text_font = platform.RealiseFont({FACE, TEXT_POINTS, 0});
    std::unique_ptr<Font> caption_font = platform.RealiseFont({FACE, TEXT_POINTS, FONT_BOLD});
    std::unique_ptr<Font> mark_font = platform.RealiseFont({FACE, MARK_POINTS, FONT_BOLD});
    if (!text_font || !caption_font || !mark_font)
        return std::nullopt;
    SdlMessageBox box(platform, buttons, std::move(text_font), std::move(caption_font),
                      std::move(mark_font));
    if (!box.Open(text, caption, icon))
        return std::nullopt;
    return box.RunModally();
}

SdlMessageBox::SdlMessageBox(SdlPlatform& platform, MessageBoxButtons buttons,
                             std::unique_ptr<Font> text_font, std::unique_ptr<Font> caption_font,
                             std::unique_ptr<Font> mark_font)
    : m_platform(platform), m_buttons(buttons), m_text_font(std::move(text_font)),
      m_caption_font(std::move(caption_font)), m_mark_font(std::move(mark_font)),
      m_painter(*m_text_font, *m_caption_font, *m_mark_font) {}

SdlMessageBox::~SdlMessageBox() = default;

// A window manager frames the box and shows the caption in its title bar;
// without one the box is borderless and draws the caption itself.
bool SdlMessageBox::Open(std::string_view text, std::string_view caption, MessageBoxIcon icon) {
    const bool framed = m_platform.HasWindowManager();
    const Size screen = m_platform.ScreenSize();
    m_layout = MessageBoxLayout::Make(text, caption, m_buttons, icon, MeasureOf(*m_text_font),
                                      MeasureOf(*m_caption_font), !framed, screen);
    WindowOptions options;
    options.title = std::string(caption);
    options.bounds = MessageBoxLayout::CentredOn(screen, m_layout.WindowSize());
    options.topmost = true;
    std::string error;
    m_window =
        SdlWindow::Create(m_platform, options, error,
                          framed ? SdlWindow::Frame::Decorated : SdlWindow::Frame::Borderless);
    if (!m_window)
        return false;
    X11WindowServices::MarkAsDialog(m_window->SdlHandle());
    const Size size = m_layout.WindowSize();
    m_pixels.assign(
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 3, 0);
    m_painter.Paint(BackBuffer(), m_layout, -1);
    m_window->SetEventHandler([this](const WindowEvent& event) { OnEvent(event); });
    return true;
}

// The loop runs until the box is answered: only the box's own events can end it
// while it is modal. A mouse capture of another window ends, or the pointer
// could not reach the box.
MessageBoxResult SdlMessageBox::RunModally() {
    if (SdlWindow* captured = m_platform.CaptureWindow())
        captured->ReleaseMouse();
    const std::uint32_t interrupted = m_platform.BeginModal(*m_window);
    m_window->Show();
    m_platform.Activate(*m_window);
    while (!m_answer)
        m_platform.RunEventLoop();
    m_platform.EndModal(interrupted);
    m_window->Hide();
    return *m_answer;
}

void SdlMessageBox::OnEvent(const WindowEvent& event) {
    switch (event.type) {
    case WindowEventType::Paint: {
        const Rect area[] = {event.area};
        m_window->Present(BackBuffer(), area);
        break;
    }
    case WindowEventType::KeyDown:
        // A key held down since before the box showed does not answer it.
        if (event.repeat)
            break;
        if (std::optional<MessageBoxResult> answer =
                MessageBoxLayout::AnswerForKey(m_buttons, event.key_code))
            Answer(*answer);
        break;
    case WindowEventType::CloseRequest:
        Answer(MessageBoxLayout::CancelAnswer(m_buttons));
        break;
    case WindowEventType::MouseDown:
    case WindowEventType::DoubleClick:
    case WindowEventType::MouseMove:
    case WindowEventType::MouseUp:
        OnMouse(event);
        break;
    default:
        break;
    }
}

// A button answers when the left button goes down and comes up on it; it
// shows pressed while the pointer stays over it.
void SdlMessageBox::OnMouse(const WindowEvent& event) {
    const int button = m_layout.ButtonAt(event.position);
    if (event.type == WindowEventType::MouseMove) {
        if (m_tracked_button >= 0)
            SetPressed(button == m_tracked_button ? button : -1);
        return;
    }
    if (event.button != MouseButton::Left)
        return;
    if (event.type != WindowEventType::MouseUp) {
        if (button < 0)
            return;
        m_tracked_button = button;
        m_window->CaptureMouse();
        SetPressed(button);
        return;
    }
    if (m_tracked_button < 0)
        return;
    const int tracked = std::exchange(m_tracked_button, -1);
    m_window->ReleaseMouse();
    SetPressed(-1);
    if (button == tracked)
        Answer(m_layout.Buttons()[static_cast<std::size_t>(tracked)].answer);
}

void SdlMessageBox::SetPressed(int button) {
    if (button == m_pressed_button)
        return;
    m_pressed_button = button;
    m_painter.Paint(BackBuffer(), m_layout, m_pressed_button);
    const Size size = m_layout.WindowSize();
    m_window->Invalidate({0, 0, size.width, size.height});
}

PixelView SdlMessageBox::BackBuffer() {
    const Size size = m_layout.WindowSize();
    return {m_pixels.data(), size.width, size.height, size.width * 3};
}

void SdlMessageBox::Answer(MessageBoxResult answer) {
    if (m_answer)
        return;
    m_answer = answer;
    m_platform.QuitEventLoop(0);
}

} // namespace orvela
