/*
 * Turns pictures into the bytes of a picture bank and back, and checks that nothing is lost on the
 * way. A bank is one index file plus up to ten data files; masks are stored as extra pictures
 * after the given ones, and a masked picture refers to its mask by number. Generated pictures
 * exercise the round trip, sharing of masks and splitting over files, while byte lists written by
 * hand fix the format itself. Further tests spoil one detail at a time, in pictures or in bytes,
 * and compare the error text.
 */
#include "storage/PictureBank.h"
#include "tests/storage/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace orvela {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::TempFolder;

// A picture in `mode` whose pixels differ by position and seed; the mask modes get a
// mask from `mask_seed`.
BankPicture MakePicture(int mode, int width, int height, int seed, int mask_seed = 0) {
    BankPicture picture;
    picture.flags = mode;
    picture.width = width;
    picture.height = height;
    // The values wrap to 16 bits, and a width or height of 0 gives a picture without pixels.
    for (int index = 0; index < width * height; ++index)
        picture.pixels.push_back(static_cast<std::uint16_t>(index * 37 + seed * 1009));
    // The key colour is one that occurs in the picture; an empty picture has no first pixel to
    // take, so it gets 0.
    if (mode == 1)
        picture.key = picture.pixels.empty() ? 0 : picture.pixels[0];
    // The mask depends on size and mask_seed but not on seed. Two 5x3 pictures with mask_seed 10
    // thus have equal masks under different pixels, which is how the tests arrange a shared mask.
    if (mode >= 2) {
        for (int index = 0; index < width * height; ++index)
            picture.mask.push_back(static_cast<std::uint8_t>(index * 7 + mask_seed));
    }
    return picture;
}

// For banks that are expected to encode. A failure is recorded with the encoder's reason and an
// empty result is returned, because ASSERT cannot be used in a function that returns a value.
PictureBankFiles Encode(const std::vector<BankPicture>& pictures) {
    std::string error;
    auto files = EncodePictureBank(pictures, &error);
    EXPECT_TRUE(files) << error;
    return files.value_or(PictureBankFiles{});
}

// Compares the key in modes 0 and 1 only. In the mask modes the decoded key holds the number of
// the mask picture, which the given picture did not know: one made with key 0 may come back with
// key 8.
void ExpectSamePicture(const BankPicture& decoded, const BankPicture& given) {
    EXPECT_EQ(decoded.flags, given.flags);
    EXPECT_EQ(decoded.width, given.width);
    EXPECT_EQ(decoded.height, given.height);
    if (given.Mode() < 2) {
        EXPECT_EQ(decoded.key, given.key);
    }
    EXPECT_EQ(decoded.pixels, given.pixels);
    EXPECT_EQ(decoded.mask, given.mask);
    EXPECT_FALSE(decoded.is_mask);
}

TEST(PictureBankTest, WriterAndLoaderRoundTripEveryModeAndShareEqualMasks) {
    std::vector<BankPicture> given = {
        MakePicture(0, 3, 2, 1),     MakePicture(1, 4, 4, 2),
        MakePicture(2, 5, 3, 3, 10), MakePicture(3, 5, 3, 4, 10), // the same mask as picture 2
        MakePicture(3, 2, 2, 5, 20), MakePicture(0, 0, 7, 6),
        MakePicture(0, 200, 200, 7), // 80,008 bytes: the next picture starts a new file
        MakePicture(2, 6, 1, 8, 30),
    };
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WritePictureBank(folder.Path() + "/", given, &error)) << error;
    auto bank = PictureBank::Load(folder.Path() + "/", 3, &error);
    ASSERT_TRUE(bank) << error;
    // Eight pictures are given, and their masks with seeds 10, 20 and 30 are stored once each,
    // which makes 11. The 3 extra slots asked for in Load bring Count to 14.
    ASSERT_EQ(bank->StoredCount(), 11) << "three distinct masks appended";
    EXPECT_EQ(bank->Count(), 14);
    for (std::size_t number = 0; number < given.size(); ++number) {
        SCOPED_TRACE(number);
        ExpectSamePicture(*bank->Picture(int(number)), given[number]);
    }
    // Masks are numbered after the given pictures in order of first use: 8 is shared by pictures 2
    // and 3, 9 belongs to picture 4 and 10 to picture 7.
    EXPECT_EQ(bank->Picture(2)->key, 8);
    EXPECT_EQ(bank->Picture(3)->key, 8);
    EXPECT_EQ(bank->Picture(4)->key, 9);
    EXPECT_EQ(bank->Picture(7)->key, 10);
    const BankPicture* mask = bank->Picture(8);
    EXPECT_TRUE(mask->is_mask);
    EXPECT_TRUE(mask->pixels.empty());
    EXPECT_EQ(mask->mask, given[2].mask);
    // Picture 6 takes 8 header bytes and 200 * 200 * 2 pixel bytes, 80,008 in all. The next start
    // would exceed what a 16-bit offset can hold, so picture 7 opens file 1 at offset 0, and the
    // masks follow it there.
    EXPECT_EQ(bank->IndexEntries()[7].data_file, 1);
    EXPECT_EQ(bank->IndexEntries()[7].offset, 0);
    EXPECT_EQ(bank->DataFileSizes().size(), 2u);

    // Slots 11 to 13 are the extra ones and give null until they are set. Number 14 equals Count
    // and is refused, and a negative number gives null.
    EXPECT_EQ(bank->Picture(11), nullptr) << "extra slot not yet set";
    EXPECT_TRUE(bank->SetPicture(11, MakePicture(0, 1, 1, 9)));
    EXPECT_EQ(bank->Picture(11)->pixels, MakePicture(0, 1, 1, 9).pixels);
    EXPECT_FALSE(bank->SetPicture(14, {}));
    EXPECT_EQ(bank->Picture(-1), nullptr);
}

TEST(PictureBankTest, DecodedBankEncodesBackToTheSameFiles) {
    // Pictures 0 and 2 share a mask and picture 3 has its own, so the bank stores six pictures:
    // the four given and masks 4 and 5.
    PictureBankFiles files = Encode({MakePicture(2, 4, 4, 1, 5), MakePicture(1, 3, 3, 2),
                                     MakePicture(3, 4, 4, 3, 5), MakePicture(3, 4, 4, 3, 6)});
    auto bank = PictureBank::Decode(files, 0);
    ASSERT_TRUE(bank);
    std::vector<BankPicture> all;
    // The list now contains the mask pictures as well. The encoder has to match them with their
    // users instead of appending them again, or the new files would be larger than the old.
    for (int number = 0; number < bank->StoredCount(); ++number)
        all.push_back(*bank->Picture(number));
    PictureBankFiles again = Encode(all);
    EXPECT_EQ(again.index, files.index);
    EXPECT_EQ(again.data_files, files.data_files);

    // Picture 3 was the only user of mask 5.
    all[3].flags = 0;
    // The mask bytes must go together with the mode, because a picture that has a mask in mode 0
    // is refused with a different error.
    all[3].mask.clear();
    std::string error;
    EXPECT_FALSE(EncodePictureBank(all, &error));
    EXPECT_EQ(error, "mask picture 5 is used by no picture");
}

TEST(PictureBankTest, BigPicturesSplitOverDataFilesUpToTen) {
    // Starting at offset 65534, a picture may run far beyond 65535.
    PictureBankFiles files = Encode({MakePicture(0, 1, 32763, 1), MakePicture(0, 200, 200, 2)});
    // The first picture fills 8 + 2 * 32763 = 65534 bytes. That start still fits a 16-bit offset,
    // so the second picture follows in the same file; the limit applies to where a picture begins,
    // not to where it ends.
    ASSERT_EQ(files.data_files.size(), 1u);
    EXPECT_EQ(files.data_files[0].size(), 65534u + 80008u);

    // 65,536 bytes each: the next picture would start at 65536, so each takes a file.
    std::vector<BankPicture> pictures(10, MakePicture(0, 1, 32764, 3));
    files = Encode(pictures);
    // With one more pixel a picture fills 8 + 2 * 32764 = 65536 bytes, one past the largest
    // offset. Ten of them use up the ten files, and index[1], the low byte of the file count,
    // reads 10.
    ASSERT_EQ(files.data_files.size(), 10u);
    EXPECT_EQ(files.index[1], 10);
    auto bank = PictureBank::Decode(files, 0);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->IndexEntries()[9].data_file, 9);
    EXPECT_EQ(bank->IndexEntries()[9].offset, 0);
    ExpectSamePicture(*bank->Picture(9), pictures[9]);

    // Even a single pixel finds no room: file 9 is already filled to 65536, and an eleventh file
    // is not allowed. The message counts pictures from 0 but files from 1.
    pictures.push_back(MakePicture(0, 1, 1, 4));
    std::string error;
    EXPECT_FALSE(EncodePictureBank(pictures, &error));
    EXPECT_EQ(error, "the pictures do not fit in 10 data files (picture 10 would start the 11th)");
}

TEST(PictureBankTest, WriterRefusesInconsistentPictures) {
    struct Case {
        const char* name;
        std::function<void(BankPicture&)> spoil;
        const char* reason;
    };
    // Each change breaks one rule of a valid 2x3 picture in mode 2 with 6 pixels and 6 mask bytes.
    // A width of 65536 does not fit a 16-bit header field, and this must be noticed before the
    // pixel count, which would no longer match either.
    const Case cases[] = {
        {"pixels", [](BankPicture& p) { p.pixels.pop_back(); }, "picture 0 holds 5 pixels for 2x3"},
        {"mask", [](BankPicture& p) { p.mask.clear(); }, "picture 0 holds 0 mask bytes for 2x3"},
        {"mode", [](BankPicture& p) { p.flags = 4; }, "picture 0 has the unknown draw mode 4"},
        {"width", [](BankPicture& p) { p.width = 65536; }, "picture 0 has a flags word"},
        {"mask without mask mode", [](BankPicture& p) { p.flags = 0; },
         "picture 0 has a mask but its draw mode uses none"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new picture for each row keeps one row's damage out of the next.
        std::vector<BankPicture> pictures = {MakePicture(2, 2, 3, 1, 1)};
        row.spoil(pictures[0]);
        std::string error;
        EXPECT_FALSE(EncodePictureBank(pictures, &error));
        // Finding the reason at position 0 means that the message starts with it, so a row may
        // give just the beginning of a longer text.
        EXPECT_EQ(error.rfind(row.reason, 0), 0u) << error;
    }
}

TEST(PictureBankTest, FilesHoldBigEndianHeadersAndLittleEndianPixels) {
    BankPicture keyed = MakePicture(1, 2, 1, 0);
    keyed.pixels = {0xABCD, 0x1234};
    keyed.key = 0x1234;
    BankPicture masked = MakePicture(2, 1, 2, 0);
    masked.pixels = {0x0102, 0xF00F};
    masked.mask = {0, 255};
    PictureBankFiles files = Encode({keyed, masked});
    // The index starts with the number of data files, 1, and of pictures, 3, as 16-bit values with
    // the high byte first. Each picture then has a file number and an offset: both given pictures
    // take 8 + 4 bytes, so the starts are 0, 12 and 24.
    EXPECT_EQ(files.index, (Bytes{0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 24}));
    ASSERT_EQ(files.data_files.size(), 1u);
    // A header is mode, width, height and key, high byte first, while pixels have the low byte
    // first: key 0x1234 is written 12 34, but pixel 0xABCD is written CD AB. The second header
    // carries 2 as its key, the number of the mask picture in the third row, whose mask takes one
    // byte per pixel.
    EXPECT_EQ(files.data_files[0], (Bytes{0, 1, 0, 2, 0, 1, 0x12, 0x34, 0xCD, 0xAB, 0x34, 0x12,
                                          0, 2, 0, 1, 0, 2, 0,    2,    0x02, 0x01, 0x0F, 0xF0,
                                          0, 0, 0, 1, 0, 2, 0,    0,    0,    255}));
    auto bank = PictureBank::Decode(files, 0);
    ASSERT_TRUE(bank);
    ExpectSamePicture(*bank->Picture(0), keyed);
    ExpectSamePicture(*bank->Picture(1), masked);
}

// Three pictures over two data files: 0 a 1x1 colour picture, 1 a 1x1 picture
// blended by mask 2, 2 that mask alone in the second file.
PictureBankFiles SmallBank() {
    // Picture 0 takes 10 bytes, so picture 1 starts at offset 10 and the low byte of its mask
    // number is byte 17 of the first file. The cases below change bytes by such positions, so
    // moving anything here means adjusting them.
    return {{0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 10, 0, 1, 0, 0},
            {{0, 0, 0, 1, 0, 1, 0, 0, 0x11, 0x22, 0, 2, 0, 1, 0, 1, 0, 2, 0x33, 0x44},
             {0, 0, 0, 1, 0, 1, 0, 0, 0x7F}}};
}

TEST(PictureBankTest, DamagedBanksAreRefusedWithTheirReason) {
    // The bank must decode undamaged first; otherwise the refusals below could have a cause other
    // than the byte that was changed.
    auto bank = PictureBank::Decode(SmallBank(), 0);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->Picture(1)->pixels, (std::vector<std::uint16_t>{0x4433}));
    EXPECT_EQ(bank->Picture(1)->mask, (Bytes{0x7F}));
    EXPECT_TRUE(bank->Picture(2)->is_mask);

    struct Case {
        const char* name;
        std::function<void(PictureBankFiles&)> spoil;
        const char* reason;
    };
    // Index bytes 4 to 15 are three entries of file number and offset. Byte 5 puts picture 0 in
    // file 1, ahead of picture 1 in file 0; byte 13 sends picture 2 to file 2, though the files
    // are 0 and 1. With byte 15 set to 2, an 8-byte header would end at 10 in a file of 9 bytes.
    const Case cases[] = {
        {"short index", [](auto& f) { f.index.resize(3); },
         "the index has 3 bytes, fewer than its 4-byte header"},
        {"entries cut", [](auto& f) { f.index.resize(15); },
         "the index of 3 pictures needs 16 bytes, has 15"},
        {"no data file", [](auto& f) { f.index[1] = 0; },
         "the index names 0 data files; 1 to 10 are possible"},
        {"eleven data files", [](auto& f) { f.index[1] = 11; },
         "the index names 11 data files; 1 to 10 are possible"},
        {"file index beyond", [](auto& f) { f.index[13] = 2; },
         "picture 2 lies in data file 2 of 2"},
        {"unsorted", [](auto& f) { f.index[5] = 1; },
         "picture 1 breaks the order of data files (0 after 1)"},
        {"missing data file", [](auto& f) { f.data_files.pop_back(); },
         "data file BMDT1.BIN is missing"},
        {"header beyond", [](auto& f) { f.index[15] = 2; },
         "the header of picture 2 lies beyond the end of BMDT1.BIN"},
        {"pixels beyond", [](auto& f) { f.data_files[0].pop_back(); },
         "the pixels of picture 1 lie beyond the end of BMDT0.BIN"},
        {"mask beyond", [](auto& f) { f.data_files[1].pop_back(); },
         "mask 2 of picture 1 lies beyond the end of BMDT1.BIN"},
        {"mask number out of range", [](auto& f) { f.data_files[0][17] = 3; },
         "mask 3 of picture 1 is beyond the 3 pictures of the bank"},
        {"mask in a mask mode", [](auto& f) { f.data_files[0][17] = 1; },
         "mask 1 of picture 1 is itself drawn with a mask"},
        {"mask of another size", [](auto& f) { f.data_files[1][3] = 2; },
         "mask 2 of picture 1 is 2x1, the picture 1x1"},
        {"mode 5", [](auto& f) { f.data_files[1][1] = 5; },
         "picture 2 has the unknown draw mode 5"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PictureBankFiles files = SmallBank();
        row.spoil(files);
        std::string error;
        EXPECT_FALSE(PictureBank::Decode(files, 0, &error));
        // The whole text is compared, so the order of the checks counts too. A mask widened to 2x1
        // also lacks a byte, yet the difference in size is what must be reported.
        EXPECT_EQ(error, row.reason);
    }
}

TEST(PictureBankTest, LoadNamesTheFileItCannotRead) {
    TempFolder folder;
    // The prefix is put directly in front of the file names, so it needs its own slash at the end.
    std::string prefix = folder.Path() + "/";
    std::string error;
    EXPECT_FALSE(PictureBank::Load(prefix, 0, &error));
    EXPECT_EQ(error, "cannot read " + prefix + "BMST.BIN");
    // Files are added one by one, so each failure names the first one still absent: the index,
    // then BMDT1.BIN once BMDT0.BIN is there.
    PictureBankFiles files = SmallBank();
    testing::WriteBytes(prefix + "BMST.BIN", files.index);
    testing::WriteBytes(prefix + "BMDT0.BIN", files.data_files[0]);
    EXPECT_FALSE(PictureBank::Load(prefix, 0, &error));
    EXPECT_EQ(error, "cannot read " + prefix + "BMDT1.BIN");
    testing::WriteBytes(prefix + "BMDT1.BIN", files.data_files[1]);
    EXPECT_TRUE(PictureBank::Load(prefix, 0, &error)) << error;
    // Files 2 to 10 do not exist, yet the error is about the index, which shows that the count is
    // checked before those files are looked for.
    files.index[1] = 11;
    testing::WriteBytes(prefix + "BMST.BIN", files.index);
    EXPECT_FALSE(PictureBank::Load(prefix, 0, &error));
    EXPECT_EQ(error, "the index names 11 data files; 1 to 10 are possible");
}

} // namespace
} // namespace orvela
