// The writing half of PictureBank.h: lays pictures and their masks out in data
// files and builds the index.

#include "storage/FileIo.h"
#include "storage/PictureBank.h"

#include <algorithm>
#include <map>

namespace orvela {

namespace {

constexpr int MAX_WORD = 0xFFFF;
// Offsets in the index are 16-bit: a picture may start at 65535 at the latest.
constexpr std::size_t MAX_START_OFFSET = 0xFFFF;

// Returns false on every path, so a bool function can store its reason and give up in one
// statement. A null error is allowed; the reason is then dropped.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr)
        *error = std::move(reason);
    return false;
}

bool IsMaskMode(int mode) {
    return mode == static_cast<int>(BankDrawMode::MASK_BLEND) ||
           mode == static_cast<int>(BankDrawMode::MASK_OPACITY);
}

std::string Where(std::size_t number) {
    return "picture " + std::to_string(number);
}

std::string SizeText(const BankPicture& picture) {
    return std::to_string(picture.width) + "x" + std::to_string(picture.height);
}

// Settles what the later steps rely on: words that fit 16 bits, a known draw mode and exactly as
// many pixels or mask bytes as the size asks for. AppendPicture writes without counting, so a
// wrong count would make the stored data disagree with its header.
bool CheckPicture(const BankPicture& picture, std::size_t number, std::string* error) {
    for (int word : {picture.flags, picture.width, picture.height}) {
        if (word < 0 || word > MAX_WORD)
            return Fail(error, Where(number) + " has a flags word, width or height outside 0 to " +
                                   std::to_string(MAX_WORD));
    }
    int mode = picture.Mode();
    if (mode > static_cast<int>(BankDrawMode::MASK_OPACITY))
        return Fail(error, Where(number) + " has the unknown draw mode " + std::to_string(mode));
    // Both sides are in range by now, so the product cannot overflow: 65535 x 65535 is 4294836225,
    // which fits even 32 unsigned bits.
    std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
    // For a mask picture only the mask bytes are checked and later stored; its pixels are not
    // looked at.
    if (picture.is_mask) {
        if (IsMaskMode(mode))
            return Fail(error, Where(number) + " is a mask but is drawn with a mask itself");
        if (picture.mask.size() != count)
            return Fail(error, "mask " + Where(number) + " holds " +
                                   std::to_string(picture.mask.size()) + " bytes for " +
                                   SizeText(picture));
        return true;
    }
    if (picture.pixels.size() != count)
        return Fail(error, Where(number) + " holds " + std::to_string(picture.pixels.size()) +
                               " pixels for " + SizeText(picture));
    if (IsMaskMode(mode) && picture.mask.size() != count)
        return Fail(error, Where(number) + " holds " + std::to_string(picture.mask.size()) +
                               " mask bytes for " + SizeText(picture));
    if (!IsMaskMode(mode) && !picture.mask.empty())
        return Fail(error, Where(number) + " has a mask but its draw mode uses none");
    return true;
}

// A mask by content: equal masks are stored once.
struct MaskShape {
    int width = 0;
    int height = 0;
    // Borrowed from the caller's pictures, not copied, so those must outlive every map keyed by
    // this type.
    const std::vector<std::uint8_t>* bytes = nullptr;

    // Size is compared before content, so a 2x3 and a 3x2 mask with the same six bytes stay
    // different keys, and bytes are read only when the sizes agree.
    bool operator<(const MaskShape& other) const {
        if (width != other.width || height != other.height)
            return std::pair(width, height) < std::pair(other.width, other.height);
        return *bytes < *other.bytes;
    }
};

MaskShape ShapeOf(const BankPicture& picture) {
    return {picture.width, picture.height, &picture.mask};
}

// A picture as it will be stored: header words and the data that follows them.
struct StoredPicture {
    int flags = 0;
    int width = 0;
    int height = 0;
    int key = 0;
    // One of these two pointers is set and the other null; AppendPicture tests mask to decide
    // which data follows the header. Both borrow from the caller's pictures.
    const std::vector<std::uint16_t>* pixels = nullptr; // colour pictures
    const std::vector<std::uint8_t>* mask = nullptr;    // mask pictures
};

// Gives every picture in a mask mode the number of its mask picture: a given mask
// picture it already names, else the first given or appended picture with an equal
// mask. New masks are appended after the given pictures in order of first use.
bool AssignMasks(std::span<const BankPicture> pictures, std::vector<StoredPicture>& stored,
                 std::string* error) {
    std::map<MaskShape, int> mask_numbers;
    // Given masks are registered before any user is looked at, so a picture can find a mask that
    // comes after it. Of equal masks, emplace keeps the lowest number.
    for (std::size_t number = 0; number < pictures.size(); ++number) {
        if (pictures[number].is_mask)
            mask_numbers.emplace(ShapeOf(pictures[number]), int(number));
    }
    std::vector<bool> used(pictures.size(), false);
    for (std::size_t number = 0; number < pictures.size(); ++number) {
        const BankPicture& picture = pictures[number];
        if (picture.is_mask || !IsMaskMode(picture.Mode()))
            continue;
        MaskShape shape = ShapeOf(picture);
        std::size_t named = picture.key;
        int mask_number = 0;
        // The key may be a leftover number, so it counts only when it is in range, names a mask
        // picture and that mask has the same size and bytes. Neither being less than the other is
        // how MaskShape expresses equality.
        if (named < pictures.size() && pictures[named].is_mask &&
            !(ShapeOf(pictures[named]) < shape) && !(shape < ShapeOf(pictures[named]))) {
            mask_number = int(named);
        } else {
            // The number offered is the one the mask gets if it is appended now, which is why
            // stored must already hold one entry per given picture. With three pictures, 0 and 2
            // sharing a mask, picture 0 appends it as 3 and picture 2 finds 3.
            auto [found, added] = mask_numbers.emplace(shape, int(stored.size()));
            if (added)
                stored.push_back({0, picture.width, picture.height, 0, nullptr, &picture.mask});
            mask_number = found->second;
        }
        stored[number].key = mask_number;
        // Appended masks lie past the end of used and need no mark, since a user caused each of
        // them.
        if (std::size_t(mask_number) < pictures.size())
            used[std::size_t(mask_number)] = true;
    }
    // This also refuses a duplicate: if given masks 4 and 5 are equal and no key names 5, every
    // user goes to 4 and 5 stays unused.
    for (std::size_t number = 0; number < pictures.size(); ++number) {
        if (pictures[number].is_mask && !used[number])
            return Fail(error, "mask " + Where(number) + " is used by no picture");
    }
    return true;
}

void AppendWord(std::vector<std::uint8_t>& bytes, int word) {
    // High byte first: 0x0102 is stored as 01 02. Callers pass values from 0 to 65535; higher bits
    // would be cut off silently.
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    bytes.push_back(static_cast<std::uint8_t>(word));
}

void AppendPicture(std::vector<std::uint8_t>& file, const StoredPicture& picture) {
    for (int word : {picture.flags, picture.width, picture.height, picture.key})
        AppendWord(file, word);
    if (picture.mask != nullptr) {
        file.insert(file.end(), picture.mask->begin(), picture.mask->end());
        return;
    }
    // Pixels go low byte first, the reverse of the header words: 0xF800 becomes 00 F8.
    for (std::uint16_t pixel : *picture.pixels) {
        file.push_back(static_cast<std::uint8_t>(pixel));
        file.push_back(static_cast<std::uint8_t>(pixel >> 8));
    }
}

// Fills data files in turn, starting the next one when a picture would start beyond
// the 16-bit offset range.
bool LayOut(const std::vector<StoredPicture>& stored, PictureBankFiles& files, std::string* error) {
    // The first file exists before the loop, so back() is valid and an empty bank still gets one
    // empty data file.
    files.data_files.emplace_back();
    std::vector<BankIndexEntry> entries;
    for (std::size_t number = 0; number < stored.size(); ++number) {
        // Only the start of a picture is limited, not its end. 100x100 colour pictures take 20008
        // bytes each and start at 0, 20008, 40016 and 60024; the file then holds 80032 bytes, so
        // the fifth opens the next file.
        if (files.data_files.back().size() > MAX_START_OFFSET) {
            if (files.data_files.size() == std::size_t(PictureBank::MAX_DATA_FILES))
                return Fail(error, "the pictures do not fit in " +
                                       std::to_string(PictureBank::MAX_DATA_FILES) +
                                       " data files (" + Where(number) + " would start the " +
                                       std::to_string(PictureBank::MAX_DATA_FILES + 1) + "th)");
            files.data_files.emplace_back();
        }
        auto& file = files.data_files.back();
        // Recorded before the picture is appended, while the file's size is still the offset of
        // its header.
        entries.push_back({int(files.data_files.size()) - 1, int(file.size())});
        AppendPicture(file, stored[number]);
        if (file.size() > PictureBank::MAX_FILE_BYTES)
            return Fail(error, "data file " + PictureBank::DataFileName(entries.back().data_file) +
                                   " would pass " + std::to_string(PictureBank::MAX_FILE_BYTES) +
                                   " bytes with " + Where(number));
    }
    // The index starts with two words, the number of data files and the number of pictures, then
    // two words per picture: 4 + 4n bytes in all, or 16 for three pictures.
    files.index = {0, static_cast<std::uint8_t>(files.data_files.size())};
    AppendWord(files.index, int(stored.size()));
    for (const BankIndexEntry& entry : entries) {
        AppendWord(files.index, entry.data_file);
        AppendWord(files.index, entry.offset);
    }
    return true;
}

} // namespace

std::optional<PictureBankFiles> EncodePictureBank(std::span<const BankPicture> pictures,
                                                  std::string* error) {
    std::vector<StoredPicture> stored;
    // Entries are added in the order given, so an index into stored is also the picture's number.
    // A mask mode's key is provisional here; AssignMasks replaces it.
    for (std::size_t number = 0; number < pictures.size(); ++number) {
        const BankPicture& picture = pictures[number];
        if (!CheckPicture(picture, number, error))
            return std::nullopt;
        stored.push_back({picture.flags, picture.width, picture.height, picture.key,
                          picture.is_mask ? nullptr : &picture.pixels,
                          picture.is_mask ? &picture.mask : nullptr});
    }
    if (!AssignMasks(pictures, stored, error))
        return std::nullopt;
    // Counted after AssignMasks because appended masks use up numbers too, and the index stores
    // the count in one 16-bit word.
    if (stored.size() > std::size_t(MAX_WORD)) {
        Fail(error, std::to_string(stored.size()) + " pictures with their masks; a bank holds " +
                        std::to_string(MAX_WORD) + " at most");
        return std::nullopt;
    }
    PictureBankFiles files;
    if (!LayOut(stored, files, error))
        return std::nullopt;
    return files;
}

bool WritePictureBank(const std::string& folder, std::span<const BankPicture> pictures,
                      std::string* error) {
    // The whole bank is built in memory first, so pictures that are refused leave the folder
    // untouched.
    auto files = EncodePictureBank(pictures, error);
    if (!files)
        return false;
    // The index goes last, so an interrupted write never leaves a new index naming
    // data files that were not written.
    for (std::size_t number = 0; number < files->data_files.size(); ++number) {
        std::string path = folder + PictureBank::DataFileName(int(number));
        if (!WriteFileAtomically(path, files->data_files[number]))
            return Fail(error, "cannot write " + path);
    }
    std::string index_path = folder + PictureBank::INDEX_FILE;
    if (!WriteFileAtomically(index_path, files->index))
        return Fail(error, "cannot write " + index_path);
    return true;
}

} // namespace orvela
