#pragma once
// The tray icon's picture: straight RGBA pixels read from a PNG file, and
// copies scaled to the size a tray host gives the icon. Knows nothing about
// windows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvela::agent {

class IconPicture {
public:
    // Reads a PNG file; none when it is missing or damaged.
    static std::optional<IconPicture> Load(const std::string& path);
    IconPicture(int width, int height, std::vector<std::uint8_t> rgba);

    // A copy `width` x `height`, each pixel the average of the pixels it
    // covers (weighted by their opacity, so transparent ones lend no colour).
    IconPicture Scaled(int width, int height) const;

    // The pixels as 32-bit ARGB words in network byte order (alpha, red,
    // green, blue bytes, row by row), as D-Bus tray hosts take icons.
    std::vector<std::uint8_t> ArgbBytes() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Red, green, blue, alpha of the pixel at (x, y).
    const std::uint8_t* Pixel(int x, int y) const { return &m_rgba[(y * m_width + x) * 4]; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace orvela::agent
