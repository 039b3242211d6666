// Writes the seed corpus of PictureBankFuzzer: a few banks made by the writer, each
// joined into one input as PictureBankInput.h describes. Run it by hand after the
// format changes:
//   build-fuzz/fuzz/PictureBankSeeds fuzz/corpus/PictureBankFuzzer

#include "fuzz/PictureBankInput.h"
#include "storage/FileIo.h"

#include <cstdio>

namespace {

using orvela::BankPicture;

// Pixels and mask bytes follow fixed arithmetic, cut to 16 and 8 bits, so the same arguments give
// the same picture. With seed 1 the pixels run 3001, 3098, 3195.
BankPicture MakePicture(int mode, int width, int height, int seed, int mask_seed = 0) {
    BankPicture picture;
    picture.flags = mode;
    picture.width = width;
    picture.height = height;
    for (int index = 0; index < width * height; ++index)
        picture.pixels.push_back(static_cast<std::uint16_t>(index * 97 + seed * 3001));
    // The key is taken from the first pixel, so at least one pixel matches it; a picture without
    // pixels gets 0.
    if (mode == 1)
        picture.key = picture.pixels.empty() ? 0 : picture.pixels[0];
    // The mode is tested in the loop condition, so modes 0 and 1 keep an empty mask and ignore
    // mask_seed.
    for (int index = 0; mode >= 2 && index < width * height; ++index)
        picture.mask.push_back(static_cast<std::uint8_t>(index * 13 + mask_seed));
    return picture;
}

bool WriteSeed(const std::string& folder, const std::string& name,
               const std::vector<BankPicture>& pictures) {
    std::string error;
    auto files = orvela::EncodePictureBank(pictures, &error);
    // Joining gives nothing if a piece holds the separator, as the fuzzer would then split the
    // seed differently.
    auto joined = files ? orvela::fuzz::JoinBankFiles(*files) : std::nullopt;
    if (!joined || !orvela::WriteFileAtomically(folder + "/" + name, *joined)) {
        std::fprintf(stderr, "PictureBankSeeds: %s not written %s\n", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: PictureBankSeeds FOLDER\n", stderr);
        return 2;
    }
    std::string folder = argv[1];
    bool good = WriteSeed(folder, "empty.bank", {});
    // WriteSeed stands left of &&, so this seed is written even after an earlier one failed.
    good = WriteSeed(folder, "modes.bank",
                     {MakePicture(0, 3, 2, 1), MakePicture(1, 4, 3, 2), MakePicture(2, 3, 3, 3, 1),
                      MakePicture(3, 3, 3, 4, 1), MakePicture(3, 2, 5, 5, 9),
                      MakePicture(0, 0, 4, 6)}) &&
           good;
    std::vector<BankPicture> glyphs;
    // Glyph 5, for example, gets mode 3, width 4 and mask seed 1.
    for (int glyph = 0; glyph < 12; ++glyph)
        glyphs.push_back(MakePicture(glyph % 3 == 2 ? 3 : 1, 3 + glyph % 4, 5, glyph, glyph % 2));
    good = WriteSeed(folder, "glyphs.bank", glyphs) && good;
    // 65,800 bytes: the pictures after it go to a second data file.
    good = WriteSeed(folder, "split.bank",
                     {MakePicture(0, 128, 257, 7), MakePicture(2, 4, 2, 8, 3),
                      MakePicture(1, 2, 2, 9)}) &&
           good;
    // One failed seed is enough for status 1.
    return good ? 0 : 1;
}
