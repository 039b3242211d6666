#pragma once
// JPEG streams to and from 24-bit blue-green-red pixels, through the classic libjpeg
// interface. Decoding is bounded: a stream whose header claims more pixels than
// `max_pixels` fails before any pixel memory is taken.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvela {

struct JpegPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr; // rows from the top down, no padding
};

// Nothing when the stream is not a three-component JPEG, is damaged, or is larger
// than the bound.
std::optional<JpegPixels> DecodeJpeg(std::span<const std::uint8_t> stream,
                                     std::uint64_t max_pixels);

// A baseline JPEG of the pixels at the given quality (1 to 100).
std::optional<std::vector<std::uint8_t>> EncodeJpeg(int width, int height,
                                                    std::span<const std::uint8_t> bgr, int quality);

} // namespace orvela
