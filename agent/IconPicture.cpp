/*
 * Decodes a PNG into four bytes per pixel with libpng's simplified API, shrinks or enlarges it by
 * averaging boxes of source pixels, and reorders the bytes for ARGB users. Scaled and ArgbBytes
 * build new buffers and leave the source picture as it is.
 */
#include "agent/IconPicture.h"

#include <algorithm>
#include <cstring>
#include <png.h>

namespace orvela::agent {

// Icons are small; anything larger is not an icon and is refused.
constexpr png_uint_32 MAXIMUM_SIDE = 1024;

std::optional<IconPicture> IconPicture::Load(const std::string& path) {
    png_image image;
    // libpng expects a zeroed structure with its version set before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    // Only the header has been read so far, so the size limit holds before the buffer is
    // allocated: at most 1024 x 1024 x 4 bytes, 4 MiB.
    if (image.width == 0 || image.height == 0 || image.width > MAXIMUM_SIDE ||
        image.height > MAXIMUM_SIDE) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Has to precede PNG_IMAGE_SIZE, which depends on the format; libpng converts grey or palette
    // files to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return IconPicture(static_cast<int>(image.width), static_cast<int>(image.height),
                       std::move(rgba));
}

IconPicture::IconPicture(int width, int height, std::vector<std::uint8_t> rgba)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)) {}

IconPicture IconPicture::Scaled(int width, int height) const {
    // A side of zero or less becomes 1, which keeps the divisions below defined.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const int top = y * m_height / height;
        // When enlarging 2 rows to 4, row 0 gives top 0 and an end of 1 * 2 / 4 = 0; the maximum
        // raises it to 1, so each box holds at least one source row.
        const int bottom = std::max(top + 1, (y + 1) * m_height / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * m_width / width;
            const int right = std::max(left + 1, (x + 1) * m_width / width);
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int source_y = top; source_y < bottom; ++source_y) {
                for (int source_x = left; source_x < right; ++source_x) {
                    const std::uint8_t* pixel = Pixel(source_x, source_y);
                    // An opaque pixel with red 255 beside a fully transparent one gives 255 * 255
                    // / 255 = 255, undimmed, while the alpha becomes 255 / 2 = 127.
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += std::uint64_t{pixel[channel]} * pixel[3];
                    sum[3] += pixel[3];
                }
            }
            std::uint8_t* target = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            const std::uint64_t count = std::uint64_t(bottom - top) * (right - left);
            for (int channel = 0; channel < 3; ++channel)
                target[channel] =
                    sum[3] == 0 ? 0 : static_cast<std::uint8_t>(sum[channel] / sum[3]);
            target[3] = static_cast<std::uint8_t>(sum[3] / count);
        }
    }
    return IconPicture(width, height, std::move(out));
}

std::vector<std::uint8_t> IconPicture::ArgbBytes() const {
    std::vector<std::uint8_t> argb(m_rgba.size());
    // The bytes 10, 20, 30, 255 become 255, 10, 20, 30.
    for (std::size_t i = 0; i + 3 < m_rgba.size(); i += 4) {
        argb[i] = m_rgba[i + 3];
        argb[i + 1] = m_rgba[i];
        argb[i + 2] = m_rgba[i + 1];
        argb[i + 3] = m_rgba[i + 2];
    }
    return argb;
}

} // namespace orvela::agent
