/*
 * Exercises the ciphered text files, from their bytes up to the folder they lie in. Text is
 * enciphered in blocks of eight bytes and followed by a four-byte CRC of the plain text, so that a
 * read can refuse damaged data or a wrong key. Writing goes through a temporary beside the target
 * that is renamed into place, so some tests look at the folder's contents as well as at the text.
 */
#include "storage/CipherFile.h"
#include "storage/FileIo.h"
#include "storage/StorageKeys.h"
#include "tests/storage/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace orvela {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr std::string_view KEY = "Wq7mZr3x";
constexpr std::string_view SAMPLE =
    "Game = {\n\tOptions = {\n\t\tSkinDirName=\"default\"\n\t\tRandomSkin=0\n\t}\n}\n";

TEST(CipherFileTest, EmptyTextIsOneBlockAndAZeroCrc) {
    auto bytes = EncodeCipheredText("", KEY);
    // Even an empty text takes a whole block of eight bytes, since the last block carries the
    // count of text bytes in it. The CRC adds four.
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
    auto text = DecodeCipheredBytes(bytes, KEY);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "");
}

TEST(CipherFileTest, CrcIsStoredLittleEndianAfterTheCipher) {
    auto bytes = EncodeCipheredText("123456789", KEY);
    // Nine characters fill one block and start a second, hence 16 bytes of cipher. The CRC
    // 0xFC891918 then follows, lowest byte first.
    ASSERT_EQ(bytes.size(), 16u + 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 16, bytes.end()),
              (std::vector<std::uint8_t>{0x18, 0x19, 0x89, 0xFC}));
}

// A file made by an earlier build with the default key must stay readable.
TEST(CipherFileTest, ReadsAFileMadeWithTheDefaultKey) {
    // The 66 bytes of SAMPLE become 72 of cipher, and the CRC makes it 76.
    const std::vector<std::uint8_t> golden = {
        0xbf, 0x2a, 0x71, 0x33, 0x8b, 0x7c, 0x34, 0x35, 0x8b, 0xd9, 0xf2, 0xa1, 0x2b,
        0xca, 0xda, 0x2b, 0x6b, 0x59, 0x29, 0x05, 0xc1, 0xbd, 0xe7, 0x29, 0x0d, 0x4d,
        0xc6, 0x5f, 0x13, 0x41, 0x8c, 0xf4, 0x54, 0xd5, 0x48, 0xa5, 0x39, 0x38, 0x95,
        0x0a, 0x70, 0xd1, 0x99, 0xc4, 0x9c, 0xa5, 0xd1, 0x60, 0x60, 0x79, 0xa7, 0xdd,
        0x74, 0xc4, 0xbf, 0xef, 0xd9, 0xeb, 0x78, 0x32, 0xaf, 0x8d, 0x94, 0x81, 0x74,
        0xb3, 0x96, 0x97, 0x2e, 0x22, 0xbc, 0x38, 0x26, 0x05, 0x58, 0x8a};
    auto text = DecodeCipheredBytes(golden, KEY);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, SAMPLE);
    // Both default keys are pinned here, because a changed default would leave the files written
    // under the old one unreadable.
    EXPECT_EQ(SettingsFileKey(), KEY) << "the build's default settings key changed";
    EXPECT_EQ(PictureKey(), "Hv2nLk8s") << "the build's default picture key changed";
}

TEST(CipherFileTest, AnyFlippedByteMakesTheReadFail) {
    auto good = EncodeCipheredText(SAMPLE, KEY);
    for (std::size_t index = 0; index < good.size(); ++index) {
        // The lowest and the highest bit of each byte in turn, the CRC's own four bytes included:
        // a wrong stored CRC must fail just as damaged cipher does.
        for (std::uint8_t flip : {0x01, 0x80}) {
            auto damaged = good;
            damaged[index] ^= flip;
            SCOPED_TRACE(index);
            EXPECT_FALSE(DecodeCipheredBytes(damaged, KEY));
        }
    }
    // DES ignores the lowest bit of each key byte. 'x' is 0x78 and 'y' is 0x79, so the key ending
    // in 'y' is the same to the cipher, while 'a' (0x61) differs in higher bits too.
    EXPECT_FALSE(DecodeCipheredBytes(good, "Wq7mZr3a"));
    EXPECT_TRUE(DecodeCipheredBytes(good, "Wq7mZr3y")) << "the low bits are parity bits";
    EXPECT_FALSE(DecodeCipheredBytes(std::vector<std::uint8_t>(3), KEY));
}

TEST(CipherFileTest, FileRoundTripAndFailedReadsLeaveTheTextAlone) {
    TempFolder folder;
    ASSERT_TRUE(WriteCipheredFile(folder.File("save.dat"), SAMPLE, KEY));
    std::string text = "untouched";
    ASSERT_TRUE(ReadCipheredFile(folder.File("save.dat"), KEY, text));
    EXPECT_EQ(text, SAMPLE);

    // Set back to a marker, so that a failed read which cleared or half filled the string would
    // show.
    text = "untouched";
    EXPECT_FALSE(ReadCipheredFile(folder.File("missing.dat"), KEY, text));
    auto bytes = ReadBytes(folder.File("save.dat"));
    bytes[5] ^= 0x20;
    WriteBytes(folder.File("damaged.dat"), bytes);
    EXPECT_FALSE(ReadCipheredFile(folder.File("damaged.dat"), KEY, text));
    EXPECT_EQ(text, "untouched");
}

TEST(CipherFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder folder;
    ASSERT_TRUE(WriteCipheredFile(folder.File("save.dat"), SAMPLE, KEY));
    // A folder in the target's place makes the final rename fail.
    std::filesystem::create_directory(folder.File("blocked.dat"));
    EXPECT_FALSE(WriteCipheredFile(folder.File("blocked.dat"), "x=1\n", KEY));
    // Here the parent folder is missing. The write fails and does not create the folders on the
    // way, which the count of entries below confirms.
    EXPECT_FALSE(WriteCipheredFile(folder.File("no/such/folder/save.dat"), "x=1\n", KEY));
    std::string text;
    ASSERT_TRUE(ReadCipheredFile(folder.File("save.dat"), KEY, text));
    EXPECT_EQ(text, SAMPLE);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u) << "only save.dat and the blocking folder remain";
}

TEST(CipherFileTest, ASuccessfulWriteRemovesTheTemporariesThatKilledWritesLeft) {
    TempFolder folder;
    const std::vector<std::uint8_t> left(64, 1);
    // Two left by killed writes of save.dat, and look-alikes that are not its own.
    for (const char* name : {"save.dat.tmp-a1B2c3", "save.dat.tmp-zzzzzz", "skin.dat.tmp-a1B2c3",
                             "save.dat.tmp-short", "save.dat.tmp-a1B2c3.keep"})
        WriteBytes(folder.File(name), left);
    ASSERT_TRUE(WriteCipheredFile(folder.File("save.dat"), SAMPLE, KEY));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    // What goes is the target's name, ".tmp-" and exactly six characters. "short" has five,
    // ".keep" makes the tail longer, and the temporary of skin.dat belongs to another file, whose
    // write may still be under way.
    EXPECT_EQ(names, (std::set<std::string>{"save.dat", "skin.dat.tmp-a1B2c3", "save.dat.tmp-short",
                                            "save.dat.tmp-a1B2c3.keep"}));
}

TEST(CipherFileTest, ReadWholeFileRefusesMoreThanTheLimit) {
    TempFolder folder;
    WriteBytes(folder.File("big"), std::vector<std::uint8_t>(100, 7));
    // The limit is inclusive: 100 bytes pass at 100 and fail at 99.
    EXPECT_TRUE(ReadWholeFile(folder.File("big"), 100));
    EXPECT_FALSE(ReadWholeFile(folder.File("big"), 99));
    // /dev/zero has no end and reports a size of 0, so the limit has to hold during the read and
    // not just against a size asked for beforehand.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", 1 << 20));
}

} // namespace
} // namespace orvela
