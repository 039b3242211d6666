/*
 * Converts a frame into icon pixels, row by row from the top, turning its transparency plane or
 * colour key into an alpha channel; an empty frame gives an icon left as constructed.
 */
#include "skin/WindowIcon.h"

namespace orvela {

IconPicture WindowIconFrom(const Surface& frame) {
    IconPicture icon;
    if (frame.IsEmpty())
        return icon;
    icon.width = frame.Width();
    icon.height = frame.Height();
    icon.argb.reserve(static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height));
    // A plane overrides the key, as in Surface::Draw.
    const int key = frame.HasTransparency() ? Surface::NO_COLOR_KEY : frame.ColorKey();
    for (int y = 0; y < icon.height; ++y) {
        const std::uint8_t* pixel = frame.PixelRow(y);
        const std::uint8_t* transparency =
            frame.HasTransparency() ? frame.TransparencyRow(y) : nullptr;
        for (int x = 0; x < icon.width; ++x, pixel += 3) {
            const std::uint32_t colour = LoadColour(pixel);
            // Alpha runs opposite to transparency: 0 becomes 255, opaque, and 100 becomes 155.
            std::uint32_t alpha = 255;
            if (transparency != nullptr)
                alpha = 255u - transparency[x];
            else if (key != Surface::NO_COLOR_KEY && colour == static_cast<std::uint32_t>(key))
                alpha = 0;
            icon.argb.push_back(alpha << 24 | colour);
        }
    }
    return icon;
}

} // namespace orvela
