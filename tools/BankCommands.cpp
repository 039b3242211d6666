// The "bank" commands: game picture banks packed from PNG pictures listed in a
// manifest, and unpacked back into PNG pictures and a manifest that packs again to
// the same bank.
//
// Manifest lines: "<png path> [fade] [trim]", the path relative to the manifest's
// folder; blank lines and lines starting with '#' are skipped. The draw mode comes
// from the picture's alpha: all opaque is a plain copy, alpha only 0 or 255 a colour
// key, anything else a blend mask (255 - alpha); "fade" always gives a mask drawn
// with an opacity. "trim" cuts the transparent columns at both sides and keeps one
// transparent column at the right, the spacing of a sprite font glyph.

#include "tools/ToolCommands.h"

#include "storage/FileIo.h"
#include "storage/PictureBank.h"
#include "tools/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace orvela {

// [SECTION] Colours
// [SECTION] Packing
// [SECTION] Unpacking
// [SECTION] Commands

namespace {

constexpr std::size_t MAX_MANIFEST_BYTES = 1024 * 1024;
// Red 31, green 0, blue 31 in 565 form. UnusedKey only starts its search here, so a picture may
// end up with another key.
constexpr std::uint16_t PREFERRED_KEY = 0xF81F; // magenta
constexpr const char* MANIFEST_NAME = "bank.txt";

// One picture of the manifest. After ReadManifest the path is already joined to the manifest's
// folder, and line_number counts from 1 for error messages.
struct ManifestLine {
    int line_number = 0;
    std::string path;
    bool fade = false;
    bool trim = false;
};

// Returns 1, the exit status of failed work, so that a command can print and leave in one
// statement; the helpers that return bool ignore it.
int Report(const std::string& reason) {
    std::fprintf(stderr, "orvela-tool: %s\n", reason.c_str());
    return 1;
}

// [SECTION] Colours

std::uint16_t Rgb565(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Adding 127, half of the divisor, rounds to the nearest step: 210 gives (6510 + 127) / 255 =
    // 26, where plain division would give 25.
    int red5 = (red * 31 + 127) / 255;
    int green6 = (green * 63 + 127) / 255;
    int blue5 = (blue * 31 + 127) / 255;
    // Red lands in bits 11 to 15, green in 5 to 10 and blue in 0 to 4, so white is 0xFFFF.
    return static_cast<std::uint16_t>(red5 << 11 | green6 << 5 | blue5);
}

// Blue, green, red; 565 -> 888 -> 565 gives the same colour back.
void AppendBgr(std::vector<std::uint8_t>& bytes, std::uint16_t colour) {
    int red5 = colour >> 11;
    int green6 = (colour >> 5) & 0x3F;
    int blue5 = colour & 0x1F;
    // Rounded like Rgb565 so that the way back is exact: a 5-bit 16 becomes 4095 / 31 = 132, and
    // Rgb565 makes (4092 + 127) / 255 = 16 of it again.
    bytes.push_back(static_cast<std::uint8_t>((blue5 * 255 + 15) / 31));
    bytes.push_back(static_cast<std::uint8_t>((green6 * 255 + 31) / 63));
    bytes.push_back(static_cast<std::uint8_t>((red5 * 255 + 15) / 31));
}

// [SECTION] Packing

bool ReadManifest(const std::string& manifest_path, std::vector<ManifestLine>& lines) {
    auto bytes = ReadWholeFile(manifest_path, MAX_MANIFEST_BYTES);
    if (!bytes) {
        Report("cannot read " + manifest_path);
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(manifest_path).parent_path();
    std::istringstream text(std::string(bytes->begin(), bytes->end()));
    std::string line;
    // The counter also runs over blank and comment lines, so a reported number matches the line in
    // a text editor.
    for (int line_number = 1; std::getline(text, line); ++line_number) {
        std::istringstream words(line);
        ManifestLine entry{line_number, {}, false, false};
        // Words end at white space, so a path cannot contain a blank, and the carriage return of a
        // CRLF line drops out by itself.
        if (!(words >> entry.path) || entry.path.starts_with("#"))
            continue;
        for (std::string word; words >> word;) {
            // Other words must be turned away before the assignment below, which takes whatever is
            // not "fade" as "trim".
            if (word != "fade" && word != "trim") {
                Report(manifest_path + ":" + std::to_string(line_number) + ": unknown word '" +
                       word + "' (fade or trim)");
                return false;
            }
            (word == "fade" ? entry.fade : entry.trim) = true;
        }
        if (std::filesystem::path(entry.path).is_relative())
            entry.path = (folder / entry.path).string();
        lines.push_back(std::move(entry));
    }
    return true;
}

// Only an alpha of exactly 0 counts as transparent; a column with one faint pixel is kept. Each
// pixel has four bytes with alpha last, so in a picture 10 wide, column 2 of row 1 is read at (10
// + 2) * 4 + 3 = 51.
bool ColumnIsTransparent(const PngPixels& png, int x) {
    for (int y = 0; y < png.height; ++y) {
        if (png.bgra[(std::size_t(y) * std::size_t(png.width) + std::size_t(x)) * 4 + 3] != 0)
            return false;
    }
    return true;
}

// Columns left to right without the transparent ones at both sides, then one
// transparent (black) column; a picture without any visible pixel keeps one column.
PngPixels Trimmed(const PngPixels& png) {
    int left = 0;
    while (left < png.width && ColumnIsTransparent(png, left))
        ++left;
    int right = png.width;
    // The bound right > left matters for a wholly transparent picture: left has already reached
    // the width, so right stays there too and no column is copied.
    while (right > left && ColumnIsTransparent(png, right - 1))
        --right;
    // With visible columns 2 to 5 of 8, left is 2 and right is 6, which gives a width of 5: four
    // copied columns and the added one.
    PngPixels trimmed{right - left + 1, png.height, {}};
    for (int y = 0; y < png.height; ++y) {
        auto row = png.bgra.begin() + (std::ptrdiff_t(y) * png.width + left) * 4;
        trimmed.bgra.insert(trimmed.bgra.end(), row, row + std::ptrdiff_t(right - left) * 4);
        // The added pixel has alpha 0, so a trimmed picture with at least one row is never opaque
        // and gets a colour key or a mask, not a plain copy.
        trimmed.bgra.insert(trimmed.bgra.end(), {0, 0, 0, 0});
    }
    return trimmed;
}

// The first colour from magenta on that no opaque pixel has; nothing when every
// colour is taken.
std::optional<std::uint16_t> UnusedKey(const BankPicture& picture,
                                       const std::vector<std::uint8_t>& alpha) {
    std::vector<bool> used(0x10000, false);
    for (std::size_t index = 0; index < picture.pixels.size(); ++index) {
        // Colours of transparent pixels do not count, because PictureFromPng overwrites those
        // pixels with the key.
        if (alpha[index] != 0)
            used[picture.pixels[index]] = true;
    }
    for (int step = 0; step < 0x10000; ++step) {
        // The cast wraps from 0xFFFF to 0, so the 65536 steps try every 16-bit colour exactly
        // once.
        auto candidate = static_cast<std::uint16_t>(PREFERRED_KEY + step);
        if (!used[candidate])
            return candidate;
    }
    return std::nullopt;
}

// Converts the pixels and notes what alpha values occur, then picks the draw mode from that. An
// opaque picture without fade enters neither branch at the end and keeps the default flags of
// BankPicture.
BankPicture PictureFromPng(const PngPixels& png, bool fade) {
    BankPicture picture;
    picture.width = png.width;
    picture.height = png.height;
    std::vector<std::uint8_t> alpha;
    bool opaque = true;
    bool partial = false;
    for (std::size_t at = 0; at < png.bgra.size(); at += 4) {
        picture.pixels.push_back(Rgb565(png.bgra[at + 2], png.bgra[at + 1], png.bgra[at]));
        alpha.push_back(png.bgra[at + 3]);
        opaque = opaque && alpha.back() == 255;
        partial = partial || (alpha.back() != 0 && alpha.back() != 255);
    }
    std::optional<std::uint16_t> key;
    // The key stays empty for a picture that needs a mask, and also when UnusedKey finds no free
    // colour; the test below then falls back to a blend mask.
    if (!fade && !opaque && !partial)
        key = UnusedKey(picture, alpha);
    if (fade || (!opaque && !key)) {
        picture.flags =
            static_cast<int>(fade ? BankDrawMode::MASK_OPACITY : BankDrawMode::MASK_BLEND);
        // The mask counts the other way round from alpha: opaque 255 is stored as 0 and
        // transparent 0 as 255.
        for (std::uint8_t value : alpha)
            picture.mask.push_back(static_cast<std::uint8_t>(255 - value));
    } else if (key) {
        picture.flags = static_cast<int>(BankDrawMode::COLOUR_KEY);
        picture.key = *key;
        // Transparent pixels take the key as their colour, which is what marks them in the bank.
        // Whatever colour the PNG held beneath them is lost.
        for (std::size_t index = 0; index < alpha.size(); ++index) {
            if (alpha[index] == 0)
                picture.pixels[index] = *key;
        }
    }
    return picture;
}

// [SECTION] Unpacking

// Blue, green, red and alpha: the colour key or the mask becomes alpha.
std::vector<std::uint8_t> PngPixelsOf(const BankPicture& picture) {
    std::vector<std::uint8_t> bgra;
    bgra.reserve(picture.pixels.size() * 4);
    for (std::size_t index = 0; index < picture.pixels.size(); ++index) {
        AppendBgr(bgra, picture.pixels[index]);
        std::uint8_t alpha = 255;
        // Undoes the choice of PictureFromPng. Every mode other than copy and colour key reads the
        // mask, which must hold one byte per pixel.
        if (picture.Mode() == static_cast<int>(BankDrawMode::COLOUR_KEY))
            alpha = picture.pixels[index] == picture.key ? 0 : 255;
        else if (picture.Mode() != static_cast<int>(BankDrawMode::COPY))
            alpha = static_cast<std::uint8_t>(255 - picture.mask[index]);
        bgra.push_back(alpha);
    }
    return bgra;
}

std::string PictureFileName(int number) {
    char name[16];
    // Pads to three digits but does not cut longer numbers: 7 gives "007.png" and 1000 gives
    // "1000.png". The 16 bytes hold the name for any 32-bit int.
    std::snprintf(name, sizeof name, "%03d.png", number);
    return name;
}

bool WritePicturePng(const std::string& path, int number, const BankPicture& picture) {
    std::string error;
    bool written = true;
    if (picture.width == 0 || picture.height == 0) {
        // A PNG cannot be empty; one transparent pixel keeps the numbering.
        std::fprintf(stderr,
                     "orvela-tool: picture %d is empty (width %d, height %d), written as one "
                     "transparent pixel\n",
                     number, picture.width, picture.height);
        written = WritePngFile(path, 1, 1, {0, 0, 0, 0}, true, error);
    } else {
        written =
            WritePngFile(path, picture.width, picture.height, PngPixelsOf(picture), true, error);
    }
    if (!written)
        Report(error);
    return written;
}

std::optional<PictureBank> LoadBankOrReport(const std::string& folder) {
    std::string error;
    // The slash is needed because Load gets a path prefix here, as WritePictureBank does, and not
    // a bare folder name.
    auto bank = PictureBank::Load(folder + "/", 0, &error);
    if (!bank)
        Report(folder + " does not load: " + error);
    return bank;
}

bool MakeFolder(const std::string& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    // A folder that already exists is no failure: create_directories then returns false without
    // setting the error code, so its result is not used.
    if (failure || !std::filesystem::is_directory(folder)) {
        Report("cannot create " + folder);
        return false;
    }
    return true;
}

} // namespace

// [SECTION] Commands

int RunBankPack(const ToolArguments& arguments) {
    if (arguments.words.size() != 2) {
        std::fputs("usage: orvela-tool bank pack MANIFEST OUTDIR\n", stderr);
        return 2;
    }
    std::vector<ManifestLine> lines;
    if (!ReadManifest(arguments.words[0], lines))
        return 1;
    std::vector<BankPicture> pictures;
    // Every picture is read and converted before the output folder is made, so a bad PNG stops the
    // command without touching OUTDIR.
    for (const ManifestLine& line : lines) {
        std::string error;
        auto png = ReadPngFile(line.path, error);
        if (!png)
            return Report(arguments.words[0] + ":" + std::to_string(line.line_number) + ": " +
                          error);
        // Trimming comes first so that the column it adds takes part in the choice of draw mode.
        pictures.push_back(PictureFromPng(line.trim ? Trimmed(*png) : *png, line.fade));
    }
    const std::string& folder = arguments.words[1];
    if (!MakeFolder(folder))
        return 1;
    std::string error;
    if (!WritePictureBank(folder + "/", pictures, &error))
        return Report("the bank was not written: " + error);
    return 0;
}

// Writes the pictures under their stored numbers and the manifest last, so when a picture fails,
// the PNGs written before it stay but no new manifest appears.
int RunBankUnpack(const ToolArguments& arguments) {
    if (arguments.words.size() != 2) {
        std::fputs("usage: orvela-tool bank unpack BANKDIR OUTDIR\n", stderr);
        return 2;
    }
    auto bank = LoadBankOrReport(arguments.words[0]);
    if (!bank)
        return 1;
    const std::string& folder = arguments.words[1];
    if (!MakeFolder(folder))
        return 1;
    std::string manifest = "# Pictures in number order; masks are added by the packer.\n";
    bool mask_seen = false;
    bool renumbering_told = false;
    for (int number = 0; number < bank->StoredCount(); ++number) {
        const BankPicture& picture = *bank->Picture(number);
        mask_seen = mask_seen || picture.is_mask;
        // Masks get no file, since their values are already in the alpha of the pictures that use
        // them. With a mask stored as number 1, picture 2 keeps the name "002.png" but is the
        // second entry of the manifest, hence the warning below, given once.
        if (picture.is_mask)
            continue;
        if (mask_seen && !renumbering_told) {
            std::fprintf(stderr,
                         "orvela-tool: picture %d and later follow a mask; packing %s again "
                         "numbers them lower\n",
                         number, MANIFEST_NAME);
            renumbering_told = true;
        }
        std::string name = PictureFileName(number);
        if (!WritePicturePng(folder + "/" + name, number, picture))
            return 1;
        // Alpha alone cannot tell this mode from a blend mask, so the manifest has to carry it as
        // a word.
        bool fade = picture.Mode() == static_cast<int>(BankDrawMode::MASK_OPACITY);
        manifest += name + (fade ? " fade\n" : "\n");
    }
    std::string manifest_path = folder + "/" + MANIFEST_NAME;
    if (!WriteFileAtomically(
            manifest_path,
            std::span(reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size())))
        return Report("cannot write " + manifest_path);
    return 0;
}

int RunBankInfo(const ToolArguments& arguments) {
    if (arguments.words.size() != 1) {
        std::fputs("usage: orvela-tool bank info BANKDIR\n", stderr);
        return 2;
    }
    auto bank = LoadBankOrReport(arguments.words[0]);
    if (!bank)
        return 1;
    const auto& sizes = bank->DataFileSizes();
    std::printf("data files %zu\n", sizes.size());
    for (std::size_t number = 0; number < sizes.size(); ++number)
        std::printf("%s %zu bytes\n", PictureBank::DataFileName(int(number)).c_str(),
                    sizes[number]);
    std::printf("pictures %d\n", bank->StoredCount());
    for (int number = 0; number < bank->StoredCount(); ++number) {
        const BankPicture& picture = *bank->Picture(number);
        const BankIndexEntry& entry = bank->IndexEntries()[std::size_t(number)];
        std::printf("%d file %d offset %d mode %d %dx%d", number, entry.data_file, entry.offset,
                    picture.Mode(), picture.width, picture.height);
        // The mask test must come first, as a mask picture has a mode of its own too. The key
        // field is printed by mode: as a hexadecimal colour for a colour key, as a decimal number
        // for the masked modes.
        if (picture.is_mask)
            std::printf(" mask\n");
        else if (picture.Mode() == static_cast<int>(BankDrawMode::COLOUR_KEY))
            std::printf(" key 0x%04X\n", unsigned(picture.key));
        else if (picture.Mode() != static_cast<int>(BankDrawMode::COPY))
            std::printf(" mask %d\n", picture.key);
        else
            std::printf("\n");
    }
    return 0;
}

} // namespace orvela
