/*
 * Runs libjpeg on memory buffers and reorders each row between the library's red-first pixels and
 * the blue-first ones used here. Both directions install the error handlers and call setjmp before
 * creating the libjpeg object, so a fatal error anywhere later lands in one cleanup branch that
 * returns nothing. Decoding reads the header first, checks it, and only then allocates and reads
 * rows.
 */
#include "storage/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace orvela {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; it jumps
// back to the call that started the work. No C++ object lives between the two points.
struct JpegErrorManager {
    // Must stay the first member: libjpeg keeps a pointer to it, and OnJpegError casts that
    // pointer back to the whole structure.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Drops the warnings and trace messages that the standard handler would print to stderr.
void OnJpegMessage(j_common_ptr, int) {}

// Progressive streams may carry any number of scans; a sane picture needs few.
constexpr int MAX_JPEG_SCANS = 200;

void OnJpegProgress(j_common_ptr info) {
    // The flag is tested before the cast, since the common structure may belong to a compressor,
    // which has no input_scan_number.
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MAX_JPEG_SCANS) {
        OnJpegError(info);
    }
}

void InstallErrorHandlers(JpegErrorManager& errors) {
    // Fills the whole handler table, so the two replacements have to come after it.
    jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
}

void RgbRowToBgr(std::uint8_t* row, int width) {
    for (int x = 0; x < width; ++x) {
        // Pixel x takes bytes 3x to 3x+2; swapping the outer two leaves green in place.
        std::swap(row[3 * x], row[3 * x + 2]);
    }
}

} // namespace

std::optional<JpegPixels> DecodeJpeg(std::span<const std::uint8_t> stream,
                                     std::uint64_t max_pixels) {
    JpegPixels pixels;
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    jpeg_progress_mgr progress{};
    InstallErrorHandlers(errors);
    info.err = &errors.base;
    // Returns 0 on the direct call and 1 when OnJpegError jumps here. The structure starts zeroed,
    // so destroying it also works if creation itself failed.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = OnJpegProgress;
    // Set after creation, because jpeg_create_decompress clears the structure apart from a few
    // fields such as err.
    info.progress = &progress;
    jpeg_mem_src(&info, stream.data(), static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    std::uint64_t claimed = std::uint64_t{info.image_width} * info.image_height;
    // Three components rule out greyscale (1) and CMYK (4) streams. The size is judged from the
    // header alone, before the pixel buffer exists.
    if (info.num_components != 3 || claimed == 0 || claimed > max_pixels) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    std::size_t row_bytes = static_cast<std::size_t>(pixels.width) * 3;
    pixels.bgr.resize(row_bytes * static_cast<std::size_t>(pixels.height));
    while (info.output_scanline < info.output_height) {
        // The address is taken before the read, which advances output_scanline; the same pointer
        // then serves the swap.
        JSAMPROW row = pixels.bgr.data() + row_bytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
        RgbRowToBgr(row, pixels.width);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

std::optional<std::vector<std::uint8_t>>
EncodeJpeg(int width, int height, std::span<const std::uint8_t> bgr, int quality) {
    std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    // A 2x2 picture needs 12 bytes; a longer buffer is accepted and its surplus ignored.
    if (width <= 0 || height <= 0 || bgr.size() < row_bytes * static_cast<std::size_t>(height)) {
        return std::nullopt;
    }
    // Allocated before setjmp, so a jump back skips no destructor of it.
    std::vector<std::uint8_t> row(row_bytes);
    unsigned char* output = nullptr;
    unsigned long output_size = 0;
    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    InstallErrorHandlers(errors);
    info.err = &errors.base;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(output);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    // With a null output pointer libjpeg allocates the buffer with malloc and may replace it as it
    // grows, hence std::free on both ways out.
    jpeg_mem_dest(&info, &output, &output_size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also reset the
    // quantisation tables, so the quality comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* source = bgr.data() + row_bytes * info.next_scanline;
        for (int x = 0; x < width; ++x) {
            // The source is read-only, so the swapped row is built in a scratch buffer reused for
            // each line.
            row[3 * x] = source[3 * x + 2];
            row[3 * x + 1] = source[3 * x + 1];
            row[3 * x + 2] = source[3 * x];
        }
        JSAMPROW row_pointer = row.data();
        jpeg_write_scanlines(&info, &row_pointer, 1);
    }
    jpeg_finish_compress(&info);
    // The output pointer and size are final only after jpeg_finish_compress has flushed the data.
    std::vector<std::uint8_t> stream(output, output + output_size);
    jpeg_destroy_compress(&info);
    std::free(output);
    return stream;
}

} // namespace orvela
