/*
 * Checks how IconPicture decodes PNG files, scales with opacity in mind and orders its bytes, then
 * loads the icon from the installation folder. The fixture writes each input to one temporary path
 * and hands that path to Load, so what is loaded is whatever was written last. Tests that build a
 * picture from bytes in memory skip the file.
 */
#include "agent/IconPicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <unistd.h>

namespace orvela::agent {
namespace {

class IconPictureTest : public ::testing::Test {
protected:
    // The error_code overload does not throw, so a test that wrote no file, such as the scaling
    // one, ends cleanly too.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }

    // Writes an RGBA picture as PNG and returns its path.
    const std::string& WritePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        // The row stride of 0 tells libpng that rows are packed, so rgba must hold width * height
        // * 4 bytes.
        EXPECT_TRUE(png_image_write_to_file(&image, m_path.c_str(), 0, rgba.data(), 0, nullptr));
        return m_path;
    }

    const std::string& WriteBytes(const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a caller loads it.
        std::ofstream(m_path, std::ios::binary) << bytes;
        return m_path;
    }

    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    std::string m_path = (std::filesystem::temp_directory_path() /
                          ("icon-picture-test-" + std::to_string(getpid()) + ".png"))
                             .string();
};

TEST_F(IconPictureTest, ReadsThePixelsOfAPng) {
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 0, 255, 10};
    const auto picture = IconPicture::Load(WritePng(2, 1, rgba));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Height(), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(picture->Pixel(0, 0), picture->Pixel(0, 0) + 8), rgba);
}

TEST_F(IconPictureTest, RefusesMissingDamagedAndOversizedFiles) {
    std::string valid;
    {
        WritePng(4, 4, std::vector<std::uint8_t>(64, 200));
        std::ifstream file(m_path, std::ios::binary);
        // The good bytes are copied out now because the loop below overwrites the same file.
        valid.assign(std::istreambuf_iterator<char>(file), {});
    }
    const std::vector<std::pair<std::string, std::string>> rows{
        {"empty", ""},
        {"not a png", "GIF89a and then some"},
        {"signature only", valid.substr(0, 8)},
        {"truncated", valid.substr(0, valid.size() / 2)},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IconPicture::Load(WriteBytes(bytes)));
    }
    // This is a well-formed PNG (2000 * 1 * 4 = 8000 bytes), so its size is the reason for
    // refusal, not damage.
    EXPECT_FALSE(IconPicture::Load(WritePng(2000, 1, std::vector<std::uint8_t>(8000, 1))));
    EXPECT_FALSE(IconPicture::Load(m_path + ".missing"));
}

TEST_F(IconPictureTest, ScalingAveragesColourByOpacity) {
    // Opaque red, transparent green, opaque blue, transparent white: the
    // transparent pixels lend no colour, only their transparency.
    const IconPicture picture(2, 2,
                              {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0});
    const IconPicture one = picture.Scaled(1, 1);
    ASSERT_EQ(one.Width(), 1);
    // Alpha is (255 + 0 + 255 + 0) / 4 = 127.5, cut to 127. Red is 255 * 255 / 510, also 127. A
    // plain average would give green 127 instead of 0.
    EXPECT_EQ(std::vector<std::uint8_t>(one.Pixel(0, 0), one.Pixel(0, 0) + 4),
              (std::vector<std::uint8_t>{127, 0, 127, 127}));

    const IconPicture larger = IconPicture(1, 1, {10, 20, 30, 255}).Scaled(3, 2);
    ASSERT_EQ(larger.Width(), 3);
    ASSERT_EQ(larger.Height(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(larger.Pixel(2, 1), larger.Pixel(2, 1) + 4),
              (std::vector<std::uint8_t>{10, 20, 30, 255}));
}

TEST(IconPictureBytesTest, ArgbBytesPutAlphaFirstForEachPixel) {
    const IconPicture picture(2, 1, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD});
    EXPECT_EQ(picture.ArgbBytes(),
              (std::vector<std::uint8_t>{0x44, 0x11, 0x22, 0x33, 0xDD, 0xAA, 0xBB, 0xCC}));
}

TEST(ShippedIconTest, TheInstallationFolderHoldsAUsableIcon) {
#ifndef ORVELA_AGENT_ICON_BUILT
    GTEST_SKIP() << "rsvg-convert was not found: the icon is not built";
#endif
    const auto picture = IconPicture::Load(ORVELA_INSTALL_DIR "/OrvelaAgent.png");
    ASSERT_TRUE(picture) << "OrvelaAgent.png is missing or damaged";
    EXPECT_GE(picture->Width(), 16);
    const IconPicture small = picture->Scaled(22, 22);
    // Index 3 is alpha, so the centre must be more than half opaque.
    EXPECT_GT(small.Pixel(11, 11)[3], 128) << "the middle of the icon should be drawn";
}

} // namespace
} // namespace orvela::agent
