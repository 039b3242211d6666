/*
 * Moves whole pictures between PNG files and packed 8-bit pixel buffers; failures come back as
 * text in `error`, prefixed with the path.
 */
#include "tools/PngFile.h"

#include <cstring>
#include <png.h>

namespace orvela {

namespace {

// Pictures of skins are small; this keeps a damaged header from taking gigabytes.
constexpr std::uint64_t MAX_PNG_PIXELS = 64ull * 1024 * 1024;

} // namespace

std::optional<PngPixels> ReadPngFile(const std::string& path, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return std::nullopt;
    }
    // The size is known from the header, before any pixel memory is taken. Widening to 64 bits
    // keeps the product from wrapping; 8192 x 8192 just passes and needs 256 MiB at four bytes a
    // pixel.
    if (std::uint64_t{image.width} * image.height > MAX_PNG_PIXELS || image.width > 65535 ||
        image.height > 65535) {
        png_image_free(&image);
        error = path + ": picture too large";
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which derives the bytes per pixel from it.
    image.format = PNG_FORMAT_BGRA;
    PngPixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.bgra.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.bgra.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& pixels, bool with_alpha, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = with_alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    // A stride of 0 means rows without padding. The caller must supply enough bytes: 100 x 50
    // takes 15000 without alpha, 20000 with.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    return true;
}

} // namespace orvela
