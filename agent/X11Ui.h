#pragma once
// Small drawing helpers shared by the agent's own windows (tooltip, menu, icon):
// colours as pixels of the default colormap, the interface font, and the
// window class that names each window for tests and window managers.

#include <X11/Xlib.h>

#include <cstdint>
#include <string_view>

namespace orvela::agent {

// The pixel of colour 0xRRGGBB on the default colormap (black when none can be had).
unsigned long ColourPixel(Display* display, std::uint32_t rgb);
// The server's "fixed" font, or null when the server has none.
XFontStruct* LoadInterfaceFont(Display* display);
// Width in pixels of `text` in `font` (6 pixels a character without a font).
int TextWidth(const XFontStruct* font, std::string_view text);
// Sets WM_CLASS to `name` / "OrvelaAgent".
void SetWindowClass(Display* display, Window window, const char* name);

} // namespace orvela::agent
