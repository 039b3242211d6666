/*
 * Multiplies a copy of an RGB565 picture by a colour, channel by channel, and leaves the source
 * unchanged.
 */
#include "games/shell/PictureTint.h"

namespace orvela {

BankPicture TintedPicture(const BankPicture& picture, std::uint16_t colour) {
    BankPicture tinted = picture;
    const int red = (colour >> 11) & 0x1F;
    const int green = (colour >> 5) & 0x3F;
    const int blue = colour & 0x1F;
    for (std::uint16_t& pixel : tinted.pixels) {
        // Red 20 under a colour with red 15 becomes 20 * 15 / 31 = 9; a full channel of the colour
        // changes nothing.
        const int r = ((pixel >> 11) & 0x1F) * red / 0x1F;
        const int g = ((pixel >> 5) & 0x3F) * green / 0x3F;
        const int b = (pixel & 0x1F) * blue / 0x1F;
        pixel = static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
    }
    // A colour key must stay apart from the tinted pixels.
    if (picture.Mode() == 1) {
        // The source pixels are compared, because the copy's key pixels have been tinted by now.
        for (std::size_t index = 0; index < tinted.pixels.size(); ++index)
            if (picture.pixels[index] == picture.key)
                tinted.pixels[index] = picture.key;
    }
    return tinted;
}

} // namespace orvela
