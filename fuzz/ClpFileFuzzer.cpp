// Pictures of any content must load or fail without fault; every pixel a loaded frame
// names must lie inside its store. The input is also tried as a bare JPEG stream.

#include "storage/ClpFile.h"
#include "storage/JpegCodec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void CheckFrame(const orvela::ClpFrame& frame) {
    const auto& image = frame.image;
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    // Corners only: ASan reports any read outside the store.
    volatile std::uint32_t sink =
        image.ColourAt(0, 0) ^ image.ColourAt(image.width - 1, image.height - 1);
    sink = sink ^ image.TransparencyAt(image.width - 1, image.height - 1);
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file = orvela::ParseClpFile(std::span(data, size), "Hv2nLk8s");
    if (file) {
        for (const auto& sequence : file->sequences) {
            for (const auto& frame : sequence.frames) {
                CheckFrame(frame);
            }
        }
        file->Width();
    }
    orvela::DecodeJpeg(std::span(data, size), 1u << 20);
    return 0;
}
