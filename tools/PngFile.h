#pragma once
// PNG files for the tool, through libpng's simplified interface: read as blue, green,
// red and alpha; write with or without alpha.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvela {

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra; // width * height * 4, rows from the top, not premultiplied
};

// Nothing, with a reason in `error`, when the file is not a readable PNG.
std::optional<PngPixels> ReadPngFile(const std::string& path, std::string& error);
// Writes BGR pixels, or BGRA when `with_alpha`; `pixels` holds 3 or 4 bytes per pixel.
bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& pixels, bool with_alpha, std::string& error);

} // namespace orvela
