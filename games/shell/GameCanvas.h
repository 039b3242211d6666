#pragma once
// The game screen: 320 x 320 pixels of RGB565 on which a game draws its bank's
// pictures. Drawing is clipped to the screen and to an optional clip rectangle,
// and the canvas remembers the bounding rectangle of everything drawn since it
// was last taken, so the host converts and repaints only that part.

#include "platform/Geometry.h"
#include "storage/PictureBank.h"

#include <array>
#include <cstdint>

namespace orvela {

class GameCanvas {
public:
    static constexpr int SIZE = 320;
    static constexpr int FULL_OPACITY = 256;

    GameCanvas() { m_pixels.fill(0); }

    std::uint16_t Pixel(int x, int y) const { return m_pixels[Index(x, y)]; }
    const std::uint16_t* Row(int y) const { return &m_pixels[Index(0, y)]; }

    // Further drawing is limited to area (within the screen); Unclip lifts it.
    void Clip(const Rect& area);
    void Unclip() { m_clip = Screen(); }
    const Rect& ClipArea() const { return m_clip; }

    void FillRect(const Rect& area, std::uint16_t colour);
    void Fill(std::uint16_t colour) { FillRect(Screen(), colour); }
    // Darkens the area: each channel keeps (256 - shade) / 256 of itself.
    void ShadeRect(const Rect& area, int shade);
    // Draws the picture with its own mode, or with `mode` (0 to 3) when given;
    // opacity (0 to 256) applies to the mask-opacity mode. A picture in a mask
    // mode without its mask, or a mask picture, draws nothing.
    void DrawPicture(const BankPicture& picture, int x, int y, int mode = -1,
                     int opacity = FULL_OPACITY);

    // The bounding rectangle of everything drawn since the last call (empty when
    // nothing was), and forgets it.
    Rect TakeRedrawn();
    void MarkRedrawn(const Rect& area);

    static constexpr Rect Screen() { return Rect{0, 0, SIZE, SIZE}; }
    static constexpr std::uint16_t Rgb565(int red, int green, int blue) {
        return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    }
    // 0xRRGGBB with each channel widened to 8 bits.
    static constexpr std::uint32_t ToRgb888(std::uint16_t colour) {
        const std::uint32_t red = (colour >> 11) & 0x1F;
        const std::uint32_t green = (colour >> 5) & 0x3F;
        const std::uint32_t blue = colour & 0x1F;
        return (((red << 3) | (red >> 2)) << 16) | (((green << 2) | (green >> 4)) << 8) |
               ((blue << 3) | (blue >> 2));
    }

private:
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x);
    }

    std::array<std::uint16_t, SIZE * SIZE> m_pixels;
    Rect m_clip = Screen();
    Rect m_redrawn;
};

} // namespace orvela
