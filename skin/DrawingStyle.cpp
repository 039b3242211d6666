/*
 * Holds one shared style record that surfaces read when they draw text and shapes. Setters replace
 * its font, pen or brush, and the realised font is built on first request and then reused. A
 * platform has to be set before a font can be realised.
 */
#include "skin/DrawingStyle.h"

#include "platform/Platform.h"

#include <memory>

namespace orvela {

namespace {

struct StyleState {
    FontSpec font;
    DrawingPen pen;
    DrawingBrush brush;
    Platform* platform = nullptr;
    std::unique_ptr<Font> realised;
};

StyleState& State() {
    static StyleState state;
    return state;
}

} // namespace

void SetDrawingFont(const FontSpec& font) {
    StyleState& state = State();
    // Only face, size and style need a new realisation; colours are per call.
    if (font.face != state.font.face || font.size != state.font.size ||
        font.style != state.font.style)
        state.realised.reset();
    state.font = font;
}

void SetDrawingPen(int colour, int style, int width) {
    // Colours keep their low 24 bits, and a width of 0 or less becomes 1.
    State().pen = DrawingPen{colour & 0xFFFFFF, style, width < 1 ? 1 : width};
}

void SetDrawingBrush(int colour, int hatch) {
    State().brush = DrawingBrush{colour & 0xFFFFFF, hatch};
}

const FontSpec& DrawingFont() {
    return State().font;
}
const DrawingPen& CurrentDrawingPen() {
    return State().pen;
}
const DrawingBrush& CurrentDrawingBrush() {
    return State().brush;
}

void SetTextPlatform(Platform* platform) {
    StyleState& state = State();
    state.realised.reset();
    state.platform = platform;
}

const Font* RealisedDrawingFont() {
    StyleState& state = State();
    if (!state.platform)
        return nullptr;
    // A failed realisation leaves this null, so the next call tries again.
    if (!state.realised) {
        FontRequest request;
        request.face = state.font.face;
        request.size_points = state.font.size;
        // Style bits pass through unconverted, so the STYLE_ and FONT_ constants must agree.
        request.style = state.font.style & (FONT_BOLD | FONT_ITALIC | FONT_UNDERLINE);
        state.realised = state.platform->RealiseFont(request);
    }
    return state.realised.get();
}

} // namespace orvela
