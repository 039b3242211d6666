/*
 * Runs the tool's bank commands as separate processes and checks exit status, printed listing and
 * packed files. Before each test the fixture writes small PNGs and a manifest naming them into a
 * temporary folder. One test checks the listing and a pack, unpack, pack round trip, one loads the
 * packed folder through PictureBank to look at single pixels, and one expects refusals. The
 * expected numbers follow from the pictures and their order in the manifest, so a change in SetUp
 * also changes the listing.
 */
#include "storage/PictureBank.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/ToolRunner.h"
#include "tools/PngFile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace orvela {
namespace {

using testing::TempFolder;

using testing::Quoted;
using testing::RunTool;
using testing::ToolResult;

struct Pixel {
    std::uint8_t red, green, blue, alpha;
};

// Rows of pixels from the top.
void WritePng(const std::string& path, const std::vector<std::vector<Pixel>>& rows) {
    // The width is taken from the first row, so there must be at least one row and all must be
    // equally long.
    std::vector<std::uint8_t> bgra;
    for (const auto& row : rows) {
        for (Pixel pixel : row)
            bgra.insert(bgra.end(), {pixel.blue, pixel.green, pixel.red, pixel.alpha});
    }
    std::string error;
    // ASSERT_TRUE leaves only this helper, so a failed write marks the test as failed but SetUp
    // carries on.
    ASSERT_TRUE(WritePngFile(path, int(rows[0].size()), int(rows.size()), bgra, true, error))
        << error;
}

constexpr Pixel OPAQUE{200, 100, 50, 255};
constexpr Pixel MAGENTA{255, 0, 255, 255};
constexpr Pixel CLEAR{9, 9, 9, 0};
// An alpha that is neither 0 nor 255: one such pixel is enough to give soft.png a mask instead of
// a key colour.
constexpr Pixel HALF{0, 0, 0, 128};
// 200, 100, 50 to RGB565 with rounding: red 24, green 25, blue 6.
constexpr std::uint16_t OPAQUE_565 = 24 << 11 | 25 << 5 | 6;

class BankCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WritePng(m_folder.File("opaque.png"), {{OPAQUE, OPAQUE, OPAQUE}, {OPAQUE, OPAQUE, OPAQUE}});
        WritePng(m_folder.File("keyed.png"), {{CLEAR, OPAQUE, MAGENTA, OPAQUE},
                                              {OPAQUE, CLEAR, OPAQUE, OPAQUE},
                                              {OPAQUE, OPAQUE, OPAQUE, CLEAR}});
        WritePng(m_folder.File("soft.png"), {{OPAQUE, HALF}, {CLEAR, OPAQUE}});
        WritePng(m_folder.File("glyph.png"), {{CLEAR, CLEAR, OPAQUE, CLEAR, CLEAR, CLEAR},
                                              {CLEAR, CLEAR, CLEAR, OPAQUE, CLEAR, CLEAR}});
        WritePng(m_folder.File("blank.png"), {{CLEAR, CLEAR}, {CLEAR, CLEAR}, {CLEAR, CLEAR}});
        // The entries vary the syntax on purpose: a comment, an empty line, relative and absolute
        // paths, a CR LF ending, words after the name and leading blanks. opaque.png appears
        // twice, as pictures 0 and 5, so that only "fade" makes them differ.
        testing::WriteText(m_folder.File("bank.txt"),
                           "# pictures of a test bank\n\nopaque.png\nkeyed.png\n" +
                               m_folder.File("soft.png") +
                               "\r\nglyph.png trim\nblank.png trim\n  opaque.png fade\n");
    }

    TempFolder m_folder;
};

TEST_F(BankCommandsTest, PackInfoUnpackAndPackAgainGiveTheSameBank) {
    std::string bank = m_folder.File("bank");
    ASSERT_EQ(RunTool("bank pack " + Quoted(m_folder.File("bank.txt")) + " " + Quoted(bank)).status,
              0);
    auto info = RunTool("bank info " + Quoted(bank));
    EXPECT_EQ(info.status, 0);
    // Each picture takes 8 bytes plus its pixels, two bytes each, or one in a mask. Picture 0 is 8
    // + 6 * 2 = 20 bytes, so picture 1 starts at 20; the last mask is 8 + 6 = 14 bytes, and 134 +
    // 14 = 148. Masks come after the six named pictures, as 6 and 7.
    EXPECT_EQ(info.output, "data files 1\n"
                           "BMDT0.BIN 148 bytes\n"
                           "pictures 8\n"
                           "0 file 0 offset 0 mode 0 3x2\n"
                           "1 file 0 offset 20 mode 1 4x3 key 0xF820\n"
                           "2 file 0 offset 52 mode 2 2x2 mask 6\n"
                           "3 file 0 offset 68 mode 1 3x2 key 0xF81F\n"
                           "4 file 0 offset 88 mode 1 1x3 key 0xF81F\n"
                           "5 file 0 offset 102 mode 3 3x2 mask 7\n"
                           "6 file 0 offset 122 mode 0 2x2 mask\n"
                           "7 file 0 offset 134 mode 0 3x2 mask\n");

    std::string unpacked = m_folder.File("unpacked");
    ASSERT_EQ(RunTool("bank unpack " + Quoted(bank) + " " + Quoted(unpacked)).status, 0);
    auto manifest = testing::ReadBytes(unpacked + "/bank.txt");
    std::string text(manifest.begin(), manifest.end());
    // Only "fade" has to be written back: the trimmed pictures are stored already cut, and the
    // soft one gets its mode from its alpha again.
    EXPECT_NE(text.find("\n000.png\n001.png\n002.png\n003.png\n004.png\n005.png fade\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("006"), std::string::npos) << "masks are not unpacked";
    std::string again = m_folder.File("again");
    ASSERT_EQ(RunTool("bank pack " + Quoted(unpacked + "/bank.txt") + " " + Quoted(again)).status,
              0);
    for (const char* file : {"BMST.BIN", "BMDT0.BIN"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(testing::ReadBytes(again + "/" + file), testing::ReadBytes(bank + "/" + file));
    }
}

TEST_F(BankCommandsTest, AlphaChoosesTheDrawModeAndTrimCutsToTheGlyph) {
    std::string folder = m_folder.File("bank");
    ASSERT_EQ(
        RunTool("bank pack " + Quoted(m_folder.File("bank.txt")) + " " + Quoted(folder)).status, 0);
    std::string error;
    auto bank = PictureBank::Load(folder + "/", 0, &error);
    ASSERT_TRUE(bank) << error;
    EXPECT_EQ(bank->Picture(0)->pixels, std::vector<std::uint16_t>(6, OPAQUE_565));

    // Magenta is taken by an opaque pixel, so the key is the next free colour.
    const BankPicture& keyed = *bank->Picture(1);
    EXPECT_EQ(keyed.pixels[0], keyed.key);
    // This is the magenta pixel itself; it must stay distinct from the key, which moved on to
    // 0xF820.
    EXPECT_EQ(keyed.pixels[2], 0xF81F);
    EXPECT_EQ(keyed.pixels[5], keyed.key);
    EXPECT_EQ(keyed.pixels[1], OPAQUE_565);

    // A mask holds 255 - alpha: the half pixel's 128 becomes 127, a clear pixel 255 and an opaque
    // one 0.
    const BankPicture& soft = *bank->Picture(2);
    EXPECT_EQ(soft.mask, (std::vector<std::uint8_t>{0, 127, 255, 0}));

    // The glyph's ink lies in columns 2 and 3 of 6. Trimming starts at column 2 and keeps one
    // clear column behind the ink, hence width 3. Rows are not cut.
    const BankPicture& glyph = *bank->Picture(3);
    ASSERT_EQ(glyph.width, 3);
    EXPECT_EQ(glyph.pixels,
              (std::vector<std::uint16_t>{OPAQUE_565, 0xF81F, 0xF81F, 0xF81F, OPAQUE_565, 0xF81F}));
    // With no ink at all, one column still remains.
    EXPECT_EQ(bank->Picture(4)->width, 1);

    // "fade" gives even a fully opaque picture a mask, here all 0.
    const BankPicture& faded = *bank->Picture(5);
    EXPECT_EQ(faded.mask, std::vector<std::uint8_t>(6, 0));
}

TEST_F(BankCommandsTest, MissingPicturesAndBadUsageAreRefused) {
    std::string out = Quoted(m_folder.File("out"));
    testing::WriteText(m_folder.File("missing.txt"), "opaque.png\ngone.png\n");
    // Status 1 stands for input that cannot be used: a missing picture, an unknown word in the
    // manifest or a missing bank. Status 2 stands for a wrong command line.
    EXPECT_EQ(RunTool("bank pack " + Quoted(m_folder.File("missing.txt")) + " " + out).status, 1);
    testing::WriteText(m_folder.File("word.txt"), "opaque.png fdae\n");
    EXPECT_EQ(RunTool("bank pack " + Quoted(m_folder.File("word.txt")) + " " + out).status, 1);
    EXPECT_EQ(RunTool("bank info " + Quoted(m_folder.File("nowhere"))).status, 1);
    EXPECT_EQ(RunTool("bank pack " + Quoted(m_folder.File("bank.txt"))).status, 2);
    EXPECT_EQ(RunTool("bank info").status, 2);
}

} // namespace
} // namespace orvela
