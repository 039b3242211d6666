#pragma once
// Builds ".clp" picture files from pixels: raw or enciphered JPEG payloads, optional
// transparency planes, and either one frame per image or explicit sequences. Used by
// the tool for skin authors and by tests; the program itself only reads pictures.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

struct ClpSourceImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;          // width * height * 3, rows from the top
    std::vector<std::uint8_t> transparency; // empty, or width * height (0 opaque)
};

// Any key above 0xFFFFFF means "the colour of the image's top-left pixel".
inline constexpr std::uint32_t CLP_KEY_TOP_LEFT = 0xFFFFFFFFu;

struct ClpSourceFrame {
    int image_index = 0;
    int x_offset = 0;
    int y_offset = 0;
    std::uint32_t colour_key = CLP_KEY_TOP_LEFT;
    int action = 0;
    int target_frame = 0;
    int target_sequence = 0;
};

struct ClpWriteOptions {
    int jpeg_quality = 0; // 0 stores raw pixels; 1 to 100 enciphered JPEG
    // Empty: no sequence records, every image becomes a frame.
    std::vector<std::vector<ClpSourceFrame>> sequences{};
    std::uint32_t shared_surface = 0; // 0, or (width << 16) + height
};

// The file's bytes; nothing when an image is inconsistent or does not encode.
std::optional<std::vector<std::uint8_t>> EncodeClpFile(std::span<const ClpSourceImage> images,
                                                       const ClpWriteOptions& options,
                                                       std::string_view picture_key);

} // namespace orvela
