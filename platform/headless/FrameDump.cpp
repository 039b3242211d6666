// FrameDump: presented pictures as PNG files through libpng.
#include "platform/headless/FrameDump.h"

#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <vector>

namespace orvela {

// Reads the dump folder from the environment and writes BGR pixels to PNG files through libpng's
// simplified API. An unset variable gives an empty folder name.
std::string FrameDump::Folder() {
    const char* folder = std::getenv("ORVELA_HEADLESS_DUMP");
    return folder != nullptr ? folder : "";
}

bool FrameDump::WritePng(const std::string& path, ConstPixelView picture) {
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_BGR;
    // The 0 asks for no conversion to 8 bits, and the null is the colour map, which BGR pixels do
    // not use.
    const int ok =
        png_image_write_to_file(&image, path.c_str(), 0, picture.pixels, picture.stride, nullptr);
    png_image_free(&image);
    return ok != 0;
}

} // namespace orvela
