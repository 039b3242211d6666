/*
 * Checks the reading of ".clp" picture files, mostly by writing one with EncodeClpFile and parsing
 * it back. Images hold the pixels; sequences hold frames, which name an image by index and add
 * placement, colour key and action. A malformed file must give no ClpFile, so several tests take
 * good bytes and then patch a field through PutInt32 or cut off the end. The offsets they use
 * follow the layout spelled out in HandMadeJpegFile: magic at 0, image count at 12, first image
 * record at 28.
 */
#include "storage/ClpFile.h"
#include "storage/ClpWriter.h"
#include "storage/DesCbc.h"
#include "storage/JpegCodec.h"
#include "storage/StorageKeys.h"
#include "tests/storage/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace orvela {
namespace {

constexpr std::string_view KEY = "Hv2nLk8s";

// A raw image whose pixel (x, y) has blue x, green y, red `red`.
ClpSourceImage Gradient(int width, int height, std::uint8_t red, bool transparent = false) {
    ClpSourceImage image{width, height, {}, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bytes go in as blue, green, red, row by row from the top. ColourAt gives them back
            // as 0xRRGGBB, so pixel (2, 4) with red 2 reads 0x020402.
            image.bgr.insert(image.bgr.end(), {std::uint8_t(x), std::uint8_t(y), red});
            if (transparent) {
                // Column in the high four bits, row in the low four: (2, 1) gives 33. Values are
                // distinct as long as neither side exceeds 16.
                image.transparency.push_back(std::uint8_t(x * 16 + y));
            }
        }
    }
    return image;
}

std::vector<std::uint8_t> Encode(const std::vector<ClpSourceImage>& images,
                                 const ClpWriteOptions& options = {}) {
    auto bytes = EncodeClpFile(images, options, KEY);
    EXPECT_TRUE(bytes);
    // After a failed encode the caller gets an empty vector, so the test records the failure and
    // goes on without reading an empty optional.
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::optional<ClpFile> Parse(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
    return ParseClpFile(bytes, KEY, error);
}

void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int index = 0; index < 4; ++index) {
        // Lowest byte first, over bytes that must already exist: the vector is not grown.
        bytes[offset + index] = std::uint8_t(value >> (8 * index));
    }
}

TEST(ClpFileTest, OneRawImageBecomesOneFrameKeyedByItsTopLeftPixel) {
    ClpSourceImage image{2, 2, {0x10, 0x20, 0x30, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}};
    auto file = Parse(Encode({image}));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->sequences.size(), 1u);
    ASSERT_EQ(file->sequences[0].frames.size(), 1u);
    const ClpFrame& frame = file->sequences[0].frames[0];
    // No sequence was given, so the key comes from the first pixel: blue 0x10, green 0x20 and red
    // 0x30 make 0x302010.
    EXPECT_EQ(frame.colour_key, 0x302010u);
    EXPECT_EQ(frame.image.ColourAt(1, 1), 0x090807u);
    EXPECT_FALSE(frame.image.has_transparency);
    EXPECT_FALSE(file->HasChildSequences());
    EXPECT_EQ(file->Width(), 2);
    EXPECT_EQ(file->Height(), 2);
}

TEST(ClpFileTest, AcceptsAThousandImagesAndRefusesMore) {
    std::vector<ClpSourceImage> images(1000, Gradient(1, 1, 0));
    auto bytes = Encode(images);
    EXPECT_TRUE(Parse(bytes));
    // Just the count changes; the data still ends after 1000 images. The exact message below shows
    // that the count itself is refused, not the missing data.
    PutInt32(bytes, 12, 1001);
    std::string error;
    EXPECT_FALSE(Parse(bytes, &error));
    EXPECT_EQ(error, "more than 1000 images");
}

TEST(ClpFileTest, FramesReusingAnImageSharePixelsButNotPlacement) {
    ClpWriteOptions options;
    // The targets -1 and 1000 match no sequence of this file. They must come back as stored,
    // unlike image_index, which is checked against the images.
    options.sequences = {{{.image_index = 1,
                           .x_offset = 3,
                           .y_offset = -4,
                           .colour_key = 0x123456,
                           .action = 3,
                           .target_frame = 2,
                           .target_sequence = -1},
                          {.image_index = 1, .x_offset = 7, .action = 1},
                          {.image_index = 0, .target_sequence = 1000}}};
    auto file = Parse(Encode({Gradient(3, 2, 9), Gradient(4, 5, 200)}, options));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->sequences.size(), 1u) << "one sequence belongs to the picture itself";
    const auto& frames = file->sequences[0].frames;
    ASSERT_EQ(frames.size(), 3u);
    // The same store pointer means that both frames look at one copy of the pixels, while offset,
    // key and action stay with each frame.
    EXPECT_EQ(frames[0].image.store, frames[1].image.store);
    EXPECT_NE(frames[0].image.store, frames[2].image.store);
    EXPECT_EQ(frames[0].x_offset, 3);
    EXPECT_EQ(frames[0].y_offset, -4);
    EXPECT_EQ(frames[0].colour_key, 0x123456u);
    EXPECT_EQ(frames[1].x_offset, 7);
    // This frame names no key, so it takes the top-left pixel of its image: blue 0, green 0, red
    // 200 (0xC8).
    EXPECT_EQ(frames[1].colour_key, 0xC80000u) << "top-left of image 1";
    EXPECT_EQ(frames[0].action, 3);
    EXPECT_EQ(frames[0].target_frame, 2);
    EXPECT_EQ(frames[0].target_sequence, -1);
    EXPECT_EQ(frames[2].target_sequence, 1000);
    // The size is that of image 1, 4 x 5; the frame offsets of 3 and 7 do not widen it.
    EXPECT_EQ(file->Width(), 4);
    EXPECT_EQ(file->Height(), 5);
}

TEST(ClpFileTest, TwoSequencesBecomeChildPictures) {
    ClpWriteOptions options;
    options.sequences = {{{.image_index = 0}, {.image_index = 1}}, {{.image_index = 1}}};
    auto file = Parse(Encode({Gradient(2, 2, 1), Gradient(2, 2, 2)}, options));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->HasChildSequences());
    ASSERT_EQ(file->sequences.size(), 2u);
    EXPECT_EQ(file->sequences[0].frames.size(), 2u);
    EXPECT_EQ(file->sequences[1].frames.size(), 1u);
}

TEST(ClpFileTest, FrameNamingAMissingImageFails) {
    // With two images, 0 and 1 are the valid indices. The encoder writes 2 and -1 as asked, so it
    // is the parser that has to refuse them, at both ends of the range.
    for (int index : {2, -1}) {
        ClpWriteOptions options;
        options.sequences = {{{.image_index = index}}};
        SCOPED_TRACE(index);
        EXPECT_FALSE(Parse(Encode({Gradient(1, 1, 0), Gradient(1, 1, 0)}, options)));
    }
}

TEST(ClpFileTest, JpegWithTransparencyKeepsPlaneAndApproximatePixels) {
    ClpWriteOptions options;
    options.jpeg_quality = 95;
    // JPEG is lossy, worst around edges. One flat colour comes back within a few steps, which the
    // tolerance of 4 covers, while the transparency values are compared exactly.
    ClpSourceImage flat{16, 8, std::vector<std::uint8_t>(16 * 8 * 3, 0), {}};
    for (std::size_t index = 0; index < flat.bgr.size(); index += 3) {
        flat.bgr[index] = 40;      // blue
        flat.bgr[index + 1] = 120; // green
        flat.bgr[index + 2] = 220; // red
    }
    flat.transparency.assign(16 * 8, 0);
    flat.transparency[5] = 255;
    auto file = Parse(Encode({flat}, options));
    ASSERT_TRUE(file);
    const auto& image = file->images[0];
    EXPECT_EQ(image.kind, 26);
    EXPECT_TRUE(image.has_transparency);
    EXPECT_EQ(image.TransparencyAt(5, 0), 255);
    EXPECT_EQ(image.TransparencyAt(6, 0), 0);
    std::uint32_t colour = image.ColourAt(7, 3);
    EXPECT_NEAR(int(colour >> 16), 220, 4);
    EXPECT_NEAR(int((colour >> 8) & 0xFF), 120, 4);
    EXPECT_NEAR(int(colour & 0xFF), 40, 4);
}

// Builds a one-image JPEG file by hand so that lengths can be falsified.
std::vector<std::uint8_t> HandMadeJpegFile(const std::vector<std::uint8_t>& stream,
                                           std::int32_t stored_plain_length) {
    auto cipher = DesCbcEncipher(stream, KEY);
    std::vector<std::uint8_t> bytes{'z', 'e', 'l', 'k', 'o', 'r', 'n', 'a', ' ', 'c', 'l', 'p'};
    // A file header of 28 bytes, then an image record of 20 with width at 28, height at 32 and the
    // two lengths at 40 and 44. Header bytes not set below stay zero.
    bytes.resize(28 + 20, 0);
    PutInt32(bytes, 12, 1);
    PutInt32(bytes, 28, 8);
    PutInt32(bytes, 32, 8);
    PutInt32(bytes, 36, 10);
    PutInt32(bytes, 40, std::uint32_t(stored_plain_length));
    // The cipher length is the true one, so a false plain length is the one thing wrong with the
    // file.
    PutInt32(bytes, 44, std::uint32_t(cipher.size()));
    bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    return bytes;
}

TEST(ClpFileTest, JpegLengthMismatchAndHugeClaimsFail) {
    auto stream = EncodeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 128), 80);
    ASSERT_TRUE(stream);
    auto size = static_cast<std::int32_t>(stream->size());
    EXPECT_TRUE(Parse(HandMadeJpegFile(*stream, size)));
    EXPECT_FALSE(Parse(HandMadeJpegFile(*stream, size + 1)));
    EXPECT_FALSE(Parse(HandMadeJpegFile({}, 0))) << "empty stream";
    EXPECT_FALSE(ParseClpFile(HandMadeJpegFile(*stream, size), "Wrongkey"));

    // Patch the frame header to claim 65000 x 65000 pixels.
    auto huge = *stream;
    // 0xFF 0xC0 opens the baseline frame header. After two length bytes and one for the precision
    // come height and width, highest byte first; 0xFDE8 is 65000. The stream keeps its size, so
    // the stored length still matches and cannot be the reason for the refusal.
    for (std::size_t index = 0; index + 8 < huge.size(); ++index) {
        if (huge[index] == 0xFF && huge[index + 1] == 0xC0) {
            huge[index + 5] = 0xFD;
            huge[index + 6] = 0xE8;
            huge[index + 7] = 0xFD;
            huge[index + 8] = 0xE8;
        }
    }
    EXPECT_FALSE(Parse(HandMadeJpegFile(huge, size)));
}

TEST(ClpFileTest, SharedSurfacePlacesImagesSideBySide) {
    ClpWriteOptions options;
    // Width in the high half, height in the low: 3 + 4 columns, and the 5 rows of the taller
    // image.
    options.shared_surface = (7u << 16) + 5;
    auto file = Parse(Encode({Gradient(3, 2, 1, true), Gradient(4, 5, 2)}, options));
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->shared_store);
    const auto& first = file->images[0];
    const auto& second = file->images[1];
    EXPECT_EQ(first.store, file->shared_store);
    EXPECT_EQ(second.store, file->shared_store);
    EXPECT_EQ(second.store_x, 3);
    // Coordinates are the image's own: its column 2 is column 5 of the shared store.
    EXPECT_EQ(second.ColourAt(2, 4), 0x020402u);
    EXPECT_EQ(first.TransparencyAt(2, 1), 2 * 16 + 1);
    EXPECT_TRUE(first.has_transparency);
    // Sharing a store with an image that has transparency must not give this one any.
    EXPECT_FALSE(second.has_transparency);
}

TEST(ClpFileTest, HostileSizesFailOrStaySmall) {
    ClpWriteOptions options;
    options.shared_surface = 0xFFFFFFFFu; // 65535 x 65535 claimed
    auto file = Parse(Encode({Gradient(2, 2, 1)}, options));
    ASSERT_TRUE(file);
    // The 2 x 2 image needs 12 bytes, and the bound is 18; the claimed surface would take nearly
    // 13 GB.
    EXPECT_LE(file->shared_store->bgr.size(), 2u * 3 * 3) << "only what the images fill";

    // A tall narrow image beside a wide flat one would span 65535 x 65535 pixels.
    options.shared_surface = 0xFFFFFFFFu;
    std::string error;
    // Side by side they span 1 + 65534 columns and 65535 rows, over four billion pixels, though
    // each image holds less than 200 KB.
    EXPECT_FALSE(Parse(Encode({Gradient(1, 65535, 0), Gradient(65534, 1, 0)}, options), &error));
    EXPECT_EQ(error, "shared surface too large for its images");

    // A thousand raw images of 65535 x 65535 run out of data at the first.
    auto bytes = Encode({Gradient(1, 1, 0)});
    PutInt32(bytes, 12, 1000);
    PutInt32(bytes, 28, 65535);
    PutInt32(bytes, 32, 65535);
    EXPECT_FALSE(Parse(bytes));
    // Width times height is 0 here, so a check of the area alone would find nothing too large.
    PutInt32(bytes, 28, 0);
    PutInt32(bytes, 32, 0x7FFFFFFF);
    EXPECT_FALSE(Parse(bytes)) << "zero width with a huge height";
}

TEST(ClpFileTest, EveryTruncationFails) {
    ClpWriteOptions options;
    // Two images, one of them with transparency, and a sequence, so that the cuts below fall in
    // different parts of the file. The full length is left out of the loop, as it has to parse.
    options.sequences = {{{.image_index = 0}, {.image_index = 1}}};
    auto bytes = Encode({Gradient(3, 2, 1, true), Gradient(2, 2, 2)}, options);
    ASSERT_TRUE(Parse(bytes));
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Parse({bytes.begin(), bytes.begin() + std::ptrdiff_t(size)}));
    }
}

TEST(ClpFileTest, LoadsFromAFileAndReportsMissingOnes) {
    testing::TempFolder folder;
    // LoadClpFile takes no key, so the JPEG stream must be enciphered with PictureKey() for the
    // load to succeed.
    auto bytes = EncodeClpFile(std::vector<ClpSourceImage>{Gradient(2, 3, 4)},
                               ClpWriteOptions{.jpeg_quality = 90}, PictureKey());
    ASSERT_TRUE(bytes);
    testing::WriteBytes(folder.File("p.clp"), *bytes);
    EXPECT_TRUE(LoadClpFile(folder.File("p.clp")));
    std::string error;
    EXPECT_FALSE(LoadClpFile(folder.File("none.clp"), &error));
    EXPECT_NE(error, "");
    auto bad_magic = *bytes;
    // The magic is compared with case: 'Z' in place of 'z' is enough to refuse the file.
    bad_magic[0] = 'Z';
    EXPECT_FALSE(Parse(bad_magic, &error));
    EXPECT_EQ(error, "bad magic");
}

} // namespace
} // namespace orvela
