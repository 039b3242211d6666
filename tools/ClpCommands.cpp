/*
 * Packs PNG pictures into a ".clp" file, lists what such a file holds and writes its images back
 * out as PNGs. Packing turns each PNG into separate colour and transparency planes, checks the
 * wanted sequences against the number of images and hands both to the encoder. Listing and
 * unpacking share one loader, which prints its own errors, so they only have to return. The
 * commands return 0 on success, 1 when the work fails and 2 for wrong arguments.
 */
#include "tools/ToolCommands.h"

#include "storage/ClpFile.h"
#include "storage/ClpWriter.h"
#include "storage/FileIo.h"
#include "storage/StorageKeys.h"
#include "tools/PngFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <sys/stat.h>

namespace orvela {

namespace {

constexpr std::size_t MAX_CLP_BYTES = 256 * 1024 * 1024;

// An empty key means that no --key was given, since the argument parser accepts only 8 characters.
// The view may point into `arguments`, which must outlive it.
std::string_view PictureKeyOf(const ToolArguments& arguments) {
    return arguments.key.empty() ? PictureKey() : std::string_view(arguments.key);
}

// Accepts the text only when all of it is one number in range: "12x", "+5", " 5" and an empty text
// fail.
bool ParseNumber(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "0,1;2,3" gives two sequences of two frames; every index must name a packed image.
bool ParseSequences(std::string_view text, int image_count,
                    std::vector<std::vector<ClpSourceFrame>>& sequences) {
    std::size_t start = 0;
    // The <= lets an empty last piece reach ParseNumber, which refuses it, so "0,1;" and an empty
    // text are errors. For "0,1;2,3" the pieces end at 3 and 7; start then becomes 8, past the
    // size of 7, and the loop stops.
    while (start <= text.size()) {
        auto end = std::min(text.find(';', start), text.size());
        std::string_view sequence_text = text.substr(start, end - start);
        auto& frames = sequences.emplace_back();
        std::size_t item_start = 0;
        while (item_start <= sequence_text.size()) {
            auto item_end = std::min(sequence_text.find(',', item_start), sequence_text.size());
            int index = 0;
            // On failure `sequences` keeps what was parsed so far, so the caller must not use it.
            if (!ParseNumber(sequence_text.substr(item_start, item_end - item_start), index) ||
                index < 0 || index >= image_count) {
                return false;
            }
            frames.push_back(ClpSourceFrame{.image_index = index});
            item_start = item_end + 1;
        }
        start = end + 1;
    }
    return true;
}

// Splits the four-byte pixels into three colour bytes and, on request, one transparency byte.
// Without with_alpha the alpha is dropped, the colours are not blended and the transparency plane
// stays empty.
std::optional<ClpSourceImage> ImageFromPng(const std::string& path, bool with_alpha) {
    std::string error;
    auto png = ReadPngFile(path, error);
    if (!png) {
        std::fprintf(stderr, "orvela-tool: %s\n", error.c_str());
        return std::nullopt;
    }
    ClpSourceImage image;
    image.width = png->width;
    image.height = png->height;
    std::size_t pixels = std::size_t(png->width) * std::size_t(png->height);
    image.bgr.resize(pixels * 3);
    if (with_alpha) {
        image.transparency.resize(pixels);
    }
    for (std::size_t index = 0; index < pixels; ++index) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            image.bgr[index * 3 + channel] = png->bgra[index * 4 + channel];
        }
        if (with_alpha) {
            // Transparency is the reverse of alpha: an opaque 255 becomes 0. PixelsOf turns it
            // back the same way.
            image.transparency[index] = static_cast<std::uint8_t>(255 - png->bgra[index * 4 + 3]);
        }
    }
    return image;
}

std::optional<ClpFile> LoadOrReport(const ToolArguments& arguments) {
    // The callers must have checked the word count before, as the first word is read without a
    // test.
    const std::string& path = arguments.words[0];
    auto bytes = ReadWholeFile(path, MAX_CLP_BYTES);
    if (!bytes) {
        std::fprintf(stderr, "orvela-tool: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto file = ParseClpFile(*bytes, PictureKeyOf(arguments), &error);
    if (!file) {
        std::fprintf(stderr, "orvela-tool: %s does not load: %s\n", path.c_str(), error.c_str());
    }
    return file;
}

std::vector<std::uint8_t> PixelsOf(const ClpImageRecord& image) {
    // The number of bytes per pixel must agree with the has_transparency flag that RunClpUnpack
    // passes to WritePngFile.
    int channels = image.has_transparency ? 4 : 3;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(image.width) * std::size_t(image.height) * std::size_t(channels));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t colour = image.ColourAt(x, y);
            // The lowest byte goes first: a colour of 0x102030 is stored as 0x30, 0x20, 0x10.
            pixels.push_back(static_cast<std::uint8_t>(colour));
            pixels.push_back(static_cast<std::uint8_t>(colour >> 8));
            pixels.push_back(static_cast<std::uint8_t>(colour >> 16));
            if (image.has_transparency) {
                pixels.push_back(static_cast<std::uint8_t>(255 - image.TransparencyAt(x, y)));
            }
        }
    }
    return pixels;
}

} // namespace

int RunClpPack(const ToolArguments& arguments) {
    if (arguments.words.size() < 2) {
        std::fputs("usage: orvela-tool clp pack OUT.clp [--jpeg QUALITY] [--alpha] "
                   "[--sequences 'i,j;k,l'] IMAGE.png...\n",
                   stderr);
        return 2;
    }
    ClpWriteOptions options;
    // Without --jpeg the quality keeps the default of ClpWriteOptions; the range is tested only
    // after the number was parsed.
    if (arguments.Has("--jpeg") && (!ParseNumber(arguments.Value("--jpeg"), options.jpeg_quality) ||
                                    options.jpeg_quality < 1 || options.jpeg_quality > 100)) {
        std::fputs("orvela-tool: --jpeg needs a quality from 1 to 100\n", stderr);
        return 2;
    }
    std::vector<ClpSourceImage> images;
    // Word 0 is the output file, so the picture in word 1 is image 0 for --sequences.
    for (std::size_t index = 1; index < arguments.words.size(); ++index) {
        auto image = ImageFromPng(arguments.words[index], arguments.Has("--alpha"));
        if (!image) {
            return 1;
        }
        images.push_back(std::move(*image));
    }
    // Has to wait until the images are loaded, because their count is the limit for the indices.
    if (arguments.Has("--sequences") &&
        !ParseSequences(arguments.Value("--sequences"), static_cast<int>(images.size()),
                        options.sequences)) {
        std::fputs("orvela-tool: --sequences needs image indices like '0,1;2,3'\n", stderr);
        return 2;
    }
    auto bytes = EncodeClpFile(images, options, PictureKeyOf(arguments));
    // A failed encoding skips the write and shares its message, so an existing output file is left
    // as it was.
    if (!bytes || !WriteFileAtomically(arguments.words[0], *bytes)) {
        std::fprintf(stderr, "orvela-tool: cannot write %s\n", arguments.words[0].c_str());
        return 1;
    }
    return 0;
}

int RunClpInfo(const ToolArguments& arguments) {
    if (arguments.words.size() != 1) {
        std::fputs("usage: orvela-tool clp info FILE.clp\n", stderr);
        return 2;
    }
    auto file = LoadOrReport(arguments);
    if (!file) {
        return 1;
    }
    std::printf("images %zu sequences %d\n", file->images.size(), file->stored_sequence_count);
    for (std::size_t index = 0; index < file->images.size(); ++index) {
        const auto& image = file->images[index];
        std::printf("image %zu %dx%d kind %d\n", index, image.width, image.height, image.kind);
    }
    for (std::size_t sequence = 0; sequence < file->sequences.size(); ++sequence) {
        const auto& frames = file->sequences[sequence].frames;
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const auto& frame = frames[index];
            std::printf("frame %zu %zu image %d offset %d,%d key 0x%06X action %d target %d %d\n",
                        sequence, index, frame.image_index, frame.x_offset, frame.y_offset,
                        static_cast<unsigned>(frame.colour_key), frame.action, frame.target_frame,
                        frame.target_sequence);
        }
    }
    return 0;
}

int RunClpUnpack(const ToolArguments& arguments) {
    if (arguments.words.size() != 2) {
        std::fputs("usage: orvela-tool clp unpack FILE.clp DIR\n", stderr);
        return 2;
    }
    auto file = LoadOrReport(arguments);
    if (!file) {
        return 1;
    }
    const std::string& folder = arguments.words[1];
    // Makes only the last folder of the path, so its parents must exist; a folder that is already
    // there is used as it is.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "orvela-tool: cannot create %s\n", folder.c_str());
        return 1;
    }
    for (std::size_t index = 0; index < file->images.size(); ++index) {
        const auto& image = file->images[index];
        std::string path = folder + "/image-" + std::to_string(index) + ".png";
        std::string error;
        if (image.width == 0 || image.height == 0) {
            std::fprintf(stderr, "orvela-tool: image %zu is empty, not written\n", index);
            // The file names follow the image index, so a skipped image leaves a gap: with image 1
            // empty, "image-0.png" is followed by "image-2.png".
            continue;
        }
        if (!WritePngFile(path, image.width, image.height, PixelsOf(image), image.has_transparency,
                          error)) {
            std::fprintf(stderr, "orvela-tool: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace orvela
