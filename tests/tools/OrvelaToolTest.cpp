/*
 * Runs the tool's clp, settings and skin commands as separate processes and compares exit status
 * and standard output with exact expectations. The fixture writes two computed pictures as PNGs,
 * and Pack turns them into a CLP file with the options under test. Results are then read back
 * through the tool and, in several tests, through the program's own LoadClpFile or SettingsStore,
 * so that both sides must agree on the formats. Because the pictures come from a formula, the
 * expected keys, colours and alpha values can be worked out by hand. Exit status 1 means unusable
 * files, 2 a wrong command line.
 */
#include "storage/ClpFile.h"
#include "storage/SettingsStore.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/ToolRunner.h"
#include "tools/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace orvela {
namespace {

using testing::TempFolder;

using testing::Quoted;
using testing::RunTool;
using testing::ToolResult;

// A BGRA picture whose pixels differ, with alpha running across the columns.
PngPixels MakePicture(int width, int height, std::uint8_t seed) {
    // Each value is cut to 8 bits, so the seed must stay at or below 200 and the picture small for
    // the formula to hold without wrapping. Seed 10 gives a first pixel of blue 10, green 0, red
    // 190, alpha 255.
    PngPixels picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.bgra.insert(picture.bgra.end(),
                                {std::uint8_t(seed + x * 20), std::uint8_t(y * 30),
                                 std::uint8_t(200 - seed), std::uint8_t(255 - x * 40)});
        }
    }
    return picture;
}

// Returns the full path for use on a command line. It checks with EXPECT because ASSERT macros
// need a function that returns void, so the path comes back even when writing failed.
std::string WritePicture(const TempFolder& folder, const std::string& name,
                         const PngPixels& picture) {
    std::string error;
    std::string path = folder.File(name);
    EXPECT_TRUE(WritePngFile(path, picture.width, picture.height, picture.bgra, true, error))
        << error;
    return path;
}

// A file that cannot be read fails the test and yields an empty picture, so callers check the size
// before they walk through the pixels.
PngPixels ReadPicture(const std::string& path) {
    std::string error;
    auto picture = ReadPngFile(path, error);
    EXPECT_TRUE(picture) << error;
    return picture.value_or(PngPixels{});
}

class OrvelaToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sizes and seeds differ so that swapped images show up in both the dimensions and the
        // key colours of a listing.
        m_first = MakePicture(3, 2, 10);
        m_second = MakePicture(4, 5, 90);
        m_first_path = WritePicture(m_folder, "first.png", m_first);
        m_second_path = WritePicture(m_folder, "second.png", m_second);
    }

    // Options go between the output path and the two pictures, which become image 0 and image 1 in
    // that order. Every call writes the same out.clp, so a second Pack in one test replaces the
    // first file.
    std::string Pack(const std::string& options) {
        std::string out = m_folder.File("out.clp");
        EXPECT_EQ(RunTool("clp pack " + Quoted(out) + " " + options + " " + Quoted(m_first_path) +
                          " " + Quoted(m_second_path))
                      .status,
                  0);
        return out;
    }

    TempFolder m_folder;
    PngPixels m_first;
    PngPixels m_second;
    std::string m_first_path;
    std::string m_second_path;
};

TEST_F(OrvelaToolTest, RawPackInfoAndUnpackKeepPixels) {
    std::string clp = Pack("");
    auto info = RunTool("clp info " + Quoted(clp));
    EXPECT_EQ(info.status, 0);
    // Without --sequences the count is 0, yet both images are listed as frames of sequence 0. The
    // key is the colour of the image's top left pixel: red 190, green 0, blue 10 is 0xBE000A, and
    // with seed 90 red 110, green 0, blue 90 is 0x6E005A.
    EXPECT_EQ(info.output, "images 2 sequences 0\n"
                           "image 0 3x2 kind 0\n"
                           "image 1 4x5 kind 0\n"
                           "frame 0 0 image 0 offset 0,0 key 0xBE000A action 0 target 0 0\n"
                           "frame 0 1 image 1 offset 0,0 key 0x6E005A action 0 target 0 0\n");
    std::string out = m_folder.File("unpacked");
    ASSERT_EQ(RunTool("clp unpack " + Quoted(clp) + " " + Quoted(out)).status, 0);
    PngPixels unpacked = ReadPicture(out + "/image-1.png");
    // The loop below indexes both buffers by the unpacked size, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(unpacked.bgra.size(), m_second.bgra.size());
    for (std::size_t index = 0; index < unpacked.bgra.size(); index += 4) {
        EXPECT_EQ(unpacked.bgra[index], m_second.bgra[index]);
        EXPECT_EQ(unpacked.bgra[index + 2], m_second.bgra[index + 2]);
        EXPECT_EQ(unpacked.bgra[index + 3], 255) << "no plane: opaque";
    }
    // The program's loader sees the same pixels.
    auto file = LoadClpFile(clp);
    ASSERT_TRUE(file);
    // Column 2, row 1 of the first picture: red 200 - 10 = 190, green 1 * 30, blue 10 + 2 * 20 =
    // 50.
    EXPECT_EQ(file->images[0].ColourAt(2, 1), (std::uint32_t(190) << 16) | (30 << 8) | 50u);
}

TEST_F(OrvelaToolTest, AlphaBecomesTheTransparencyPlaneRawAndJpeg) {
    struct Case {
        const char* options;
        const char* kind_line;
    };
    for (Case row : {Case{"--alpha", "image 1 4x5 kind 4\n"},
                     Case{"--jpeg 90 --alpha", "image 1 4x5 kind 26\n"},
                     Case{"--jpeg 90", "image 1 4x5 kind 10\n"}}) {
        SCOPED_TRACE(row.options);
        std::string clp = Pack(row.options);
        EXPECT_NE(RunTool("clp info " + Quoted(clp)).output.find(row.kind_line), std::string::npos);
        auto file = LoadClpFile(clp);
        ASSERT_TRUE(file);
        bool alpha = std::string(row.options).find("alpha") != std::string::npos;
        EXPECT_EQ(file->images[1].has_transparency, alpha);
        if (alpha) {
            // The value must be exact in the JPEG case too, where the colours themselves may shift
            // a little.
            EXPECT_EQ(file->images[1].TransparencyAt(3, 0), 120) << "255 - alpha 135";
            // Character 17 of the line is the first digit of the kind, so the two alpha cases
            // unpack into separate folders, alpha-4 and alpha-2.
            std::string out = m_folder.File(std::string("alpha-") + row.kind_line[17]);
            ASSERT_EQ(RunTool("clp unpack " + Quoted(clp) + " " + Quoted(out)).status, 0);
            // Byte 3 * 4 + 3 is the alpha of column 3 in the top row, 255 - 3 * 40 = 135:
            // unpacking turns the stored transparency back into alpha.
            EXPECT_EQ(ReadPicture(out + "/image-1.png").bgra[3 * 4 + 3], 135);
        }
    }
}

TEST_F(OrvelaToolTest, SequencesNameImageIndices) {
    // A semicolon separates sequences and a comma the images within one. The single quotes are
    // needed because RunTool goes through the shell, where a bare semicolon would end the command.
    std::string clp = Pack("--sequences '1,0;1'");
    auto info = RunTool("clp info " + Quoted(clp));
    EXPECT_EQ(info.output, "images 2 sequences 2\n"
                           "image 0 3x2 kind 0\n"
                           "image 1 4x5 kind 0\n"
                           "frame 0 0 image 1 offset 0,0 key 0x6E005A action 0 target 0 0\n"
                           "frame 0 1 image 0 offset 0,0 key 0xBE000A action 0 target 0 0\n"
                           "frame 1 0 image 1 offset 0,0 key 0x6E005A action 0 target 0 0\n");
    // With two images the highest index is 1, so naming image 2 counts as a usage error, not as a
    // bad file.
    EXPECT_EQ(RunTool("clp pack " + Quoted(m_folder.File("x.clp")) + " --sequences '0,2' " +
                      Quoted(m_first_path) + " " + Quoted(m_second_path))
                  .status,
              2);
}

TEST_F(OrvelaToolTest, DamagedOrForeignFilesExitWithOne) {
    std::string clp = Pack("--jpeg 80");
    auto bytes = testing::ReadBytes(clp);
    // Only the tail is missing, so the start of the file is still intact; both info and unpack
    // have to notice the shortage.
    bytes.resize(bytes.size() - 10);
    testing::WriteBytes(m_folder.File("cut.clp"), bytes);
    EXPECT_EQ(RunTool("clp info " + Quoted(m_folder.File("cut.clp"))).status, 1);
    EXPECT_EQ(RunTool("clp unpack " + Quoted(m_folder.File("cut.clp")) + " " +
                      Quoted(m_folder.File("dir")))
                  .status,
              1);
    EXPECT_EQ(RunTool("clp info " + Quoted(m_folder.File("none.clp"))).status, 1);
    EXPECT_EQ(RunTool("--key Other123 clp info " + Quoted(clp)).status, 1);
    // The untouched file still opens with the default key, which ties the failures above to the
    // cut and to the other key.
    EXPECT_EQ(RunTool("clp info " + Quoted(clp)).status, 0);
    EXPECT_EQ(RunTool("clp pack " + Quoted(m_folder.File("y.clp")) + " " +
                      Quoted(m_folder.File("cut.clp")))
                  .status,
              1)
        << "not a PNG";
}

TEST_F(OrvelaToolTest, SettingsFilesRoundTripWithTheProgram) {
    SettingsStore store;
    // A negative number and a string with quotes in it cover the values that need care when
    // written as text.
    store.SetInt("Game.Options.MainWindow.x", -12);
    store.SetString("Game.Options.SkinDirName", "blue \"sky\"");
    std::string saved = m_folder.File("save.dat");
    ASSERT_TRUE(SaveSettingsFile(store, saved));
    auto decoded = RunTool("settings decode " + Quoted(saved));
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.output, store.SaveToText());

    // The nested block must arrive as the dotted name Game.x. The default of 0 passed to GetInt
    // below differs from 5, so a file that failed to load cannot pass.
    testing::WriteText(m_folder.File("plain.txt"), "Game = {\n\tx=5\n}\n");
    std::string encoded = m_folder.File("encoded.dat");
    ASSERT_EQ(
        RunTool("settings encode " + Quoted(m_folder.File("plain.txt")) + " " + Quoted(encoded))
            .status,
        0);
    SettingsStore loaded;
    LoadSettingsFile(loaded, encoded);
    EXPECT_EQ(loaded.GetInt("Game.x", 0), 5);

    auto bytes = testing::ReadBytes(saved);
    // One flipped bit must be enough for decode to refuse the file. This overwrites the saved
    // file, so it has to come after the checks that read it.
    bytes[3] ^= 1;
    testing::WriteBytes(saved, bytes);
    EXPECT_EQ(RunTool("settings decode " + Quoted(saved)).status, 1);
}

TEST_F(OrvelaToolTest, SkinCheckNamesWhatIsMissing) {
    std::string skin = m_folder.File("skin");
    // Pack does not create the folder of its output file, so this fails until the folder exists.
    ASSERT_EQ(RunTool("clp pack " + Quoted(skin + "/good.clp") + " " + Quoted(m_first_path)).status,
              1)
        << "no folder yet";
    std::filesystem::create_directory(skin);
    ASSERT_EQ(RunTool("clp pack " + Quoted(skin + "/good.clp") + " " + Quoted(m_first_path)).status,
              0);
    testing::WriteText(skin + "/SkinName", "Test\n");
    // The configuration is incomplete on purpose: one file that exists but has a single frame, one
    // that does not exist, and no entries for the indicator, the fonts or the syntax colours'
    // section.
    testing::WriteText(skin + "/Config.xml",
                       "<Calculator><MainWindow><Background ClpFileName=\"good.clp\"/>"
                       "<Corner ClpFileName=\"gone.clp\"/></MainWindow></Calculator>");
    auto result = RunTool("skin check " + Quoted(skin));
    EXPECT_EQ(result.status, 1);
    for (const char* line :
         {"missing: MainWindow/Corner: gone.clp: cannot read the file\n",
          "missing: MainWindow/Indicator: no ClpFileName\n",
          "missing: MainWindow/Background: good.clp has frames 1, wants 9 "
          "frames\n",
          "missing: SyntaxAnalizer/FontNumbers: no attribute FontName\n",
          "missing: Calculator: needs indicator fonts Numbers1, Numbers2, ...\n"}) {
        EXPECT_NE(result.output.find(line), std::string::npos) << line;
    }
    EXPECT_NE(result.output.find(skin + ": "), std::string::npos);
    // Once the file exists, its name must vanish from the report altogether; the other complaints
    // may remain.
    std::filesystem::copy_file(skin + "/good.clp", skin + "/gone.clp");
    EXPECT_EQ(RunTool("skin check " + Quoted(skin)).output.find("gone.clp"), std::string::npos);
}

TEST_F(OrvelaToolTest, SkinSheetDrawsEveryNamedPicture) {
    std::string skin = m_folder.File("sheet-skin");
    std::filesystem::create_directory(skin);
    ASSERT_EQ(RunTool("clp pack " + Quoted(skin + "/good.clp") + " " + Quoted(m_first_path)).status,
              0);
    // Three elements name a picture, two of them under MainWindow. gone.clp does not exist but
    // still counts, and the command still succeeds.
    testing::WriteText(skin + "/Config.xml",
                       "<Calculator><MainWindow><Background ClpFileName=\"good.clp\"/>"
                       "<Corner ClpFileName=\"gone.clp\"/></MainWindow>"
                       "<Menu><Backround ClpFileName=\"good.clp\"/></Menu></Calculator>");
    std::string sheet = m_folder.File("sheet.png");
    auto all = RunTool("skin sheet " + Quoted(skin) + " " + Quoted(sheet));
    EXPECT_EQ(all.status, 0);
    // rfind with position 0 tests for a prefix, so the height of the sheet is left open.
    EXPECT_EQ(all.output.rfind("3 pictures on a 1100 x ", 0), 0u) << all.output;
    std::ifstream png(sheet, std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    // A PNG file starts with a byte outside ASCII followed by the letters PNG, hence the offset of
    // 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    auto main_only = RunTool("skin sheet --only MainWindow " + Quoted(skin) + " " + Quoted(sheet));
    EXPECT_EQ(main_only.output.rfind("2 pictures", 0), 0u) << main_only.output;
    EXPECT_EQ(RunTool("skin sheet " + Quoted(m_folder.File("none")) + " " + Quoted(sheet)).status,
              1);
}

TEST_F(OrvelaToolTest, KeyOptionChangesTheSettingsKey) {
    testing::WriteText(m_folder.File("plain.txt"), "a=1\n");
    std::string own = m_folder.File("own.dat");
    ASSERT_EQ(RunTool("--key Abcdefgh settings encode " + Quoted(m_folder.File("plain.txt")) + " " +
                      Quoted(own))
                  .status,
              0);
    // Without --key the tool uses its default key, which must not open a file written with another
    // one.
    EXPECT_EQ(RunTool("settings decode " + Quoted(own)).status, 1);
    // The option is accepted after the command words as well as before them.
    auto decoded = RunTool("settings decode --key Abcdefgh " + Quoted(own));
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.output, "a=1\n");
    // A key of five characters is refused as a usage error before the question of whether it fits
    // the file.
    EXPECT_EQ(RunTool("--key short settings decode " + Quoted(own)).status, 2);
    EXPECT_EQ(RunTool("settings").status, 2);
    EXPECT_EQ(RunTool("clp explode x").status, 2);
}

} // namespace
} // namespace orvela
