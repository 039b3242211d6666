#pragma once
// The process-wide drawing style used by text and shapes on surfaces: the current
// font (a FontSpec that callers copy in before drawing text), pen and brush. It
// also holds the platform whose text service realises the font; the realised font
// is kept until the font record changes. Only the user-interface thread draws.

#include "skin/FontSpec.h"

namespace orvela {

class Font;
class Platform;

struct DrawingPen {
    static constexpr int SOLID = 0;
    static constexpr int INVISIBLE = 5; // draws nothing
    int colour = 0x000000;
    int style = SOLID;
    int width = 1;
};

struct DrawingBrush {
    static constexpr int SOLID = 0;
    int colour = 0xFFFFFF;
    int hatch = SOLID;
};

void SetDrawingFont(const FontSpec& font);
void SetDrawingPen(int colour, int style, int width);
void SetDrawingBrush(int colour, int hatch);

const FontSpec& DrawingFont();
const DrawingPen& CurrentDrawingPen();
const DrawingBrush& CurrentDrawingBrush();

// The platform that realises fonts; without one, text is neither drawn nor measured.
// The realised font belongs to that platform: set null before the platform goes.
void SetTextPlatform(Platform* platform);
// The current font realised by the text platform; null without a platform.
const Font* RealisedDrawingFont();

} // namespace orvela
