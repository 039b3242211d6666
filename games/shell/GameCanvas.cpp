/*
 * Draws filled areas, shading and pictures into an array of RGB565 pixels and tracks which part
 * has changed. Each drawing method cuts its area to m_clip, returns early when nothing is left,
 * works through the pixels row by row and passes the cut area to MarkRedrawn. The marked areas
 * grow into one enclosing rectangle until TakeRedrawn hands it out and starts over.
 */
#include "games/shell/GameCanvas.h"

#include <algorithm>

namespace orvela {

namespace {

Rect Union(const Rect& first, const Rect& second) {
    // An empty rectangle must stay out of the minimum and maximum, where its coordinates could
    // stretch the result over an area that was not drawn.
    if (first.IsEmpty())
        return second;
    if (second.IsEmpty())
        return first;
    return Rect{std::min(first.left, second.left), std::min(first.top, second.top),
                std::max(first.right, second.right), std::max(first.bottom, second.bottom)};
}

// Channels of an RGB565 pixel and back.
struct Channels {
    int red;
    int green;
    int blue;
};

Channels Split(std::uint16_t colour) {
    return {(colour >> 11) & 0x1F, (colour >> 5) & 0x3F, colour & 0x1F};
}

std::uint16_t Join(const Channels& channels) {
    // Nothing is masked here, so red and blue must lie in 0 to 31 and green in 0 to 63, or they
    // spill into a neighbouring channel.
    return static_cast<std::uint16_t>((channels.red << 11) | (channels.green << 5) | channels.blue);
}

// s + ((t - s) * m) / 256, by arithmetic shift: m is how transparent the pixel is.
std::uint16_t BlendByMask(std::uint16_t source, std::uint16_t target, int mask) {
    const Channels s = Split(source);
    const Channels t = Split(target);
    // The shift rounds down: from source 31 to target 0 at mask 128 the step is -3968 / 256 =
    // -15.5, taken as -16, which gives 15.
    return Join({s.red + (((t.red - s.red) * mask) >> 8),
                 s.green + (((t.green - s.green) * mask) >> 8),
                 s.blue + (((t.blue - s.blue) * mask) >> 8)});
}

// t + (w * (s - t)) / 65536 with w = (255 - m) * opacity.
std::uint16_t BlendByOpacity(std::uint16_t source, std::uint16_t target, int weight) {
    const Channels s = Split(source);
    const Channels t = Split(target);
    return Join({t.red + ((weight * (s.red - t.red)) >> 16),
                 t.green + ((weight * (s.green - t.green)) >> 16),
                 t.blue + ((weight * (s.blue - t.blue)) >> 16)});
}

} // namespace

void GameCanvas::Clip(const Rect& area) {
    // Cutting the clip to the canvas lets the drawing methods index the pixels without bounds
    // checks of their own.
    m_clip = area.Intersected(Screen());
}

void GameCanvas::FillRect(const Rect& area, std::uint16_t colour) {
    const Rect target = area.Intersected(m_clip);
    if (target.IsEmpty())
        return;
    for (int y = target.top; y < target.bottom; ++y)
        std::fill_n(&m_pixels[Index(target.left, y)], target.Width(), colour);
    MarkRedrawn(target);
}

void GameCanvas::ShadeRect(const Rect& area, int shade) {
    const Rect target = area.Intersected(m_clip);
    if (target.IsEmpty())
        return;
    // Shade 0 keeps the pixel and 256 gives black; at 64, keep is 192 and a red of 31 becomes 5952
    // / 256 = 23. Shading an area again darkens it further.
    const int keep = 256 - std::clamp(shade, 0, 256);
    for (int y = target.top; y < target.bottom; ++y) {
        std::uint16_t* pixel = &m_pixels[Index(target.left, y)];
        for (int x = target.left; x < target.right; ++x, ++pixel) {
            const Channels channels = Split(*pixel);
            *pixel = Join({(channels.red * keep) >> 8, (channels.green * keep) >> 8,
                           (channels.blue * keep) >> 8});
        }
    }
    MarkRedrawn(target);
}

void GameCanvas::DrawPicture(const BankPicture& picture, int x, int y, int mode, int opacity) {
    if (picture.is_mask || picture.width <= 0 || picture.height <= 0)
        return;
    const std::size_t pixel_count =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.pixels.size() < pixel_count)
        return;
    if (mode < 0)
        mode = picture.Mode();
    // Mode 0 copies, 1 leaves out the key colour, 2 blends by the mask and 3 by mask and opacity,
    // so opacity has no effect in the other modes.
    const bool masked = mode == 2 || mode == 3;
    if (masked && picture.mask.size() < pixel_count)
        return;
    if (mode > 3)
        return;
    opacity = std::clamp(opacity, 0, FULL_OPACITY);
    const Rect target = Rect::FromSize(x, y, picture.width, picture.height).Intersected(m_clip);
    if (target.IsEmpty())
        return;
    for (int row = target.top; row < target.bottom; ++row) {
        const std::size_t source_row = static_cast<std::size_t>(row - y) * picture.width;
        std::uint16_t* out = &m_pixels[Index(target.left, row)];
        for (int column = target.left; column < target.right; ++column, ++out) {
            // Counted from the picture's own corner, not the clipped one: at x = -5 with the clip
            // starting at 0, drawing begins with picture column 5.
            const std::size_t at = source_row + static_cast<std::size_t>(column - x);
            const std::uint16_t source = picture.pixels[at];
            switch (mode) {
            case 0:
                *out = source;
                break;
            case 1:
                if (source != picture.key)
                    *out = source;
                break;
            case 2: {
                const int mask = picture.mask[at];
                // Tested apart because the formula falls short of the target at 255: from source 0
                // to target 31 it gives 7905 / 256 = 30, which would alter a pixel meant to stay.
                if (mask == 255)
                    break;
                *out = mask == 0 ? source : BlendByMask(source, *out, mask);
                break;
            }
            default: {
                const int mask = picture.mask[at];
                if (mask != 255)
                    *out = BlendByOpacity(source, *out, (255 - mask) * opacity);
                break;
            }
            }
        }
    }
    MarkRedrawn(target);
}

Rect GameCanvas::TakeRedrawn() {
    const Rect redrawn = m_redrawn;
    m_redrawn = {};
    return redrawn;
}

void GameCanvas::MarkRedrawn(const Rect& area) {
    // Two small areas in opposite corners therefore mark nearly the whole canvas.
    m_redrawn = Union(m_redrawn, area.Intersected(Screen()));
}

} // namespace orvela
