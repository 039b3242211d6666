/*
 * Wraps a few Xlib calls without keeping any state; the font and colours obtained stay with the
 * caller.
 */
#include "agent/X11Ui.h"

#include <X11/Xutil.h>

namespace orvela::agent {

unsigned long ColourPixel(Display* display, std::uint32_t rgb) {
    XColor colour{};
    // XColor channels have 16 bits; multiplying by 0x101 repeats the byte, so 0xD9 becomes 0xD9D9
    // and 0xFF the full 0xFFFF.
    colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
    colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
    colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour))
        return colour.pixel;
    return BlackPixel(display, DefaultScreen(display));
}

XFontStruct* LoadInterfaceFont(Display* display) {
    return XLoadQueryFont(display, "fixed");
}

// Accepts the null that LoadInterfaceFont may return: five characters then count as 30 pixels.
int TextWidth(const XFontStruct* font, std::string_view text) {
    if (font == nullptr)
        return static_cast<int>(text.size()) * 6;
    return XTextWidth(const_cast<XFontStruct*>(font), text.data(), static_cast<int>(text.size()));
}

void SetWindowClass(Display* display, Window window, const char* name) {
    XClassHint hint;
    hint.res_name = const_cast<char*>(name);
    hint.res_class = const_cast<char*>("OrvelaAgent");
    XSetClassHint(display, window, &hint);
}

} // namespace orvela::agent
