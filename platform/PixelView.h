#pragma once
// A view of 24-bit pixel memory owned by someone else: three bytes per pixel in
// the order blue, green, red, the top row first, rows `stride` bytes apart. This
// is the one pixel format that crosses the platform boundary (back buffers handed
// to windows, surfaces that text is drawn into).

#include <cstddef>
#include <cstdint>

namespace orvela {

struct PixelView {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // bytes from one row to the next, at least 3 * width

    std::uint8_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct ConstPixelView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    ConstPixelView() = default;
    ConstPixelView(const std::uint8_t* pixels_, int width_, int height_, int stride_)
        : pixels(pixels_), width(width_), height(height_), stride(stride_) {}
    ConstPixelView(const PixelView& view) // NOLINT: a writable view is also a readable one
        : pixels(view.pixels), width(view.width), height(view.height), stride(view.stride) {}

    const std::uint8_t* Row(int y) const {
        return pixels + static_cast<std::ptrdiff_t>(y) * stride;
    }
};

// Colours are 0xRRGGBB everywhere above the platform; these convert at the pixel.
inline void StoreColour(std::uint8_t* pixel, std::uint32_t colour) {
    pixel[0] = static_cast<std::uint8_t>(colour);
    pixel[1] = static_cast<std::uint8_t>(colour >> 8);
    pixel[2] = static_cast<std::uint8_t>(colour >> 16);
}

inline std::uint32_t LoadColour(const std::uint8_t* pixel) {
    return static_cast<std::uint32_t>(pixel[0]) | static_cast<std::uint32_t>(pixel[1]) << 8 |
           static_cast<std::uint32_t>(pixel[2]) << 16;
}

} // namespace orvela
