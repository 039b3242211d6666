#pragma once
// A message box of the SDL backend, drawn by our own code: a top-level window
// centred on the screen and above the others, framed and titled by the window
// manager (without one it is borderless and draws its caption itself), laid
// out by MessageBoxLayout and drawn by MessageBoxPainter. It answers to clicks
// on its buttons, Return, Escape and its close button, takes the keyboard when
// shown, and runs modally in a nested event loop of the platform, in this
// thread: no process and no thread of its own.

#include "platform/MessageBoxLayout.h"
#include "platform/MessageBoxPainter.h"
#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orvela {

class SdlPlatform;
class SdlWindow;

class SdlMessageBox {
public:
    // Shows the box until it is answered; the answer, or none (at once) when
    // the box cannot be shown (no window or no font).
    static std::optional<MessageBoxResult> Run(SdlPlatform& platform, std::string_view text,
                                               std::string_view caption, MessageBoxButtons buttons,
                                               MessageBoxIcon icon);
    ~SdlMessageBox();

private:
    SdlMessageBox(SdlPlatform& platform, MessageBoxButtons buttons, std::unique_ptr<Font> text_font,
                  std::unique_ptr<Font> caption_font, std::unique_ptr<Font> mark_font);
    bool Open(std::string_view text, std::string_view caption, MessageBoxIcon icon);
    MessageBoxResult RunModally();
    void OnEvent(const WindowEvent& event);
    void OnMouse(const WindowEvent& event);
    void SetPressed(int button);
    PixelView BackBuffer();
    void Answer(MessageBoxResult answer);

    SdlPlatform& m_platform;
    MessageBoxButtons m_buttons;
    std::unique_ptr<Font> m_text_font;
    std::unique_ptr<Font> m_caption_font;
    std::unique_ptr<Font> m_mark_font;
    MessageBoxPainter m_painter;
    MessageBoxLayout m_layout;
    std::unique_ptr<SdlWindow> m_window;
    std::vector<std::uint8_t> m_pixels; // the back buffer, 24-bit
    // The button the left mouse button went down on (-1: none), and whether it
    // is drawn pressed (the pointer is over it).
    int m_tracked_button = -1;
    int m_pressed_button = -1;
    std::optional<MessageBoxResult> m_answer;
};

} // namespace orvela
