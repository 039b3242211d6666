/*
 * Builds the bytes of a picture file in the order in which the loader reads them: header, image
 * records, then frame sequences. Everything is appended to one buffer, so the order of the calls
 * is the file layout. An image that fails its checks or does not encode abandons the whole buffer,
 * and nothing is returned.
 */
#include "storage/ClpWriter.h"

#include "storage/DesCbc.h"
#include "storage/JpegCodec.h"

namespace orvela {

namespace {

// Writes the lowest byte first. Signed values are cast by the callers, so an offset of -1 becomes
// FF FF FF FF and reads back as -1.
void AppendInt32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int index = 0; index < 4; ++index) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
    }
}

int KindOf(const ClpSourceImage& image, bool jpeg) {
    bool transparent = !image.transparency.empty();
    if (jpeg) {
        return transparent ? 26 : 10;
    }
    return transparent ? 4 : 0;
}

// May fail after part of the record has been appended, so the caller must drop the buffer on
// false.
bool AppendImage(std::vector<std::uint8_t>& bytes, const ClpSourceImage& image,
                 const ClpWriteOptions& options, std::string_view picture_key) {
    std::size_t pixels = std::size_t(image.width) * std::size_t(image.height);
    // Sizes must match exactly, because the raw payload and the plane carry no length of their own
    // and the next record would be read from the wrong place.
    if (image.width < 0 || image.height < 0 || image.bgr.size() != pixels * 3 ||
        (!image.transparency.empty() && image.transparency.size() != pixels)) {
        return false;
    }
    bool jpeg = options.jpeg_quality > 0;
    AppendInt32(bytes, static_cast<std::uint32_t>(image.width));
    AppendInt32(bytes, static_cast<std::uint32_t>(image.height));
    AppendInt32(bytes, static_cast<std::uint32_t>(KindOf(image, jpeg)));
    if (jpeg) {
        auto stream = EncodeJpeg(image.width, image.height, image.bgr, options.jpeg_quality);
        if (!stream) {
            return false;
        }
        auto cipher = DesCbcEncipher(*stream, picture_key);
        // Both lengths are needed: the cipher's to find the end of the payload, the plain one to
        // check the deciphered stream.
        AppendInt32(bytes, static_cast<std::uint32_t>(stream->size()));
        AppendInt32(bytes, static_cast<std::uint32_t>(cipher.size()));
        bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    } else {
        bytes.insert(bytes.end(), image.bgr.begin(), image.bgr.end());
    }
    bytes.insert(bytes.end(), image.transparency.begin(), image.transparency.end());
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> EncodeClpFile(std::span<const ClpSourceImage> images,
                                                       const ClpWriteOptions& options,
                                                       std::string_view picture_key) {
    std::vector<std::uint8_t> bytes{'z', 'e', 'l', 'k', 'o', 'r', 'n', 'a', ' ', 'c', 'l', 'p'};
    AppendInt32(bytes, static_cast<std::uint32_t>(images.size()));
    // With no sequences this writes 0, which tells the loader to make one frame per image.
    AppendInt32(bytes, static_cast<std::uint32_t>(options.sequences.size()));
    AppendInt32(bytes, options.shared_surface);
    AppendInt32(bytes, 0);
    for (const auto& image : images) {
        if (!AppendImage(bytes, image, options, picture_key)) {
            return std::nullopt;
        }
    }
    for (const auto& sequence : options.sequences) {
        AppendInt32(bytes, static_cast<std::uint32_t>(sequence.size()));
        for (const auto& frame : sequence) {
            for (auto field : {frame.x_offset, frame.y_offset, frame.image_index}) {
                AppendInt32(bytes, static_cast<std::uint32_t>(field));
            }
            // The key is unsigned and the other fields are int, which one braced list cannot mix,
            // so it is written between two loops to keep its place as the fourth field.
            AppendInt32(bytes, frame.colour_key);
            for (auto field : {frame.action, frame.target_frame, frame.target_sequence}) {
                AppendInt32(bytes, static_cast<std::uint32_t>(field));
            }
        }
    }
    return bytes;
}

} // namespace orvela
