/*
 * Turns an index file and its numbered data files into 16-bit pictures and 8-bit masks held in
 * memory. Load reads the files and passes them to Decode, which checks the index, then each
 * header, then masks and pixel ranges, and builds pictures only when all of that holds.
 * DecodePicture does no bounds checks of its own and relies on those steps having run in that
 * order. A failed check stores its reason through Fail and yields no bank at all. Slots beyond the
 * stored pictures stay absent until SetPicture fills them.
 */
#include "storage/PictureBank.h"

#include "storage/FileIo.h"

#include <algorithm>

namespace orvela {

// [SECTION] Reading the index and headers
// [SECTION] Checking the bank
// [SECTION] Building the pictures
// [SECTION] PictureBank

namespace {

constexpr std::size_t INDEX_HEADER_BYTES = 4;
constexpr std::size_t INDEX_ENTRY_BYTES = 4;
constexpr std::size_t PICTURE_HEADER_BYTES = 8;

bool IsMaskMode(int mode) {
    return mode == static_cast<int>(BankDrawMode::MASK_BLEND) ||
           mode == static_cast<int>(BankDrawMode::MASK_OPACITY);
}

// Always returns false, so a check can report and leave in one statement. A null error pointer
// means the caller does not want the reason.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr)
        *error = std::move(reason);
    return false;
}

// [SECTION] Reading the index and headers

int ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    // High byte first: 0x01 0x2C gives 300. There is no range check, so callers make sure that
    // both bytes exist.
    return (bytes[at] << 8) | bytes[at + 1];
}

// One stored picture as its index entry and header describe it.
struct StoredHeader {
    // Stays valid for the whole decode because the header list is sized once and not resized
    // afterwards. is_mask is false until a picture in a mask mode names this one.
    BankIndexEntry entry;
    int flags = 0;
    int width = 0;
    int height = 0;
    std::uint16_t key = 0;
    bool is_mask = false;

    // The mode is the low four bits: flags 0x0013 give mode 3. The other bits are kept in the
    // picture's flags.
    int Mode() const { return flags & 0x0F; }
    // Widened before multiplying, since 65535 x 65535 = 4,294,836,225 does not fit in a 32-bit
    // int.
    std::uint64_t PixelCount() const { return std::uint64_t(width) * std::uint64_t(height); }
    std::size_t DataStart() const { return std::size_t(entry.offset) + PICTURE_HEADER_BYTES; }
};

std::string Where(int number) {
    return "picture " + std::to_string(number);
}

// True when `count` bytes from `start` lie inside the file.
bool FitsInFile(const std::vector<std::uint8_t>& file, std::size_t start, std::uint64_t count) {
    // Comparing with the remaining space avoids a sum that could wrap. In a 100-byte file, 20
    // bytes from 90 fail because only 10 remain; the first test keeps the subtraction from going
    // below zero.
    return start <= file.size() && count <= file.size() - start;
}

// [SECTION] Checking the bank

bool ReadIndexHeader(const std::vector<std::uint8_t>& index, std::size_t data_files_given,
                     int& data_file_count, int& picture_count, std::string* error) {
    if (index.size() < INDEX_HEADER_BYTES)
        return Fail(error, "the index has " + std::to_string(index.size()) +
                               " bytes, fewer than its 4-byte header");
    // The count is the second byte of the header; the first is not examined.
    data_file_count = index[1];
    if (data_file_count < 1 || data_file_count > PictureBank::MAX_DATA_FILES)
        return Fail(error, "the index names " + std::to_string(data_file_count) +
                               " data files; 1 to 10 are possible");
    picture_count = ReadWord(index, 2);
    // Three pictures need 4 + 4 * 3 = 16 bytes. A longer index is accepted and its tail ignored.
    std::size_t needed = INDEX_HEADER_BYTES + INDEX_ENTRY_BYTES * std::size_t(picture_count);
    if (index.size() < needed)
        return Fail(error, "the index of " + std::to_string(picture_count) + " pictures needs " +
                               std::to_string(needed) + " bytes, has " +
                               std::to_string(index.size()));
    // Files are numbered from 0, so the number given is also the number of the first missing one:
    // with 2 of 3 present, BMDT2.BIN is named. Extra files do no harm.
    if (data_files_given < std::size_t(data_file_count))
        return Fail(error, "data file " + PictureBank::DataFileName(int(data_files_given)) +
                               " is missing");
    return true;
}

// Reads every entry and header, checking file numbers, their order and that each
// header lies inside its file.
bool ReadHeaders(const PictureBankFiles& files, int data_file_count, int picture_count,
                 std::vector<StoredHeader>& headers, std::string* error) {
    headers.resize(std::size_t(picture_count));
    int previous_file = 0;
    for (int number = 0; number < picture_count; ++number) {
        StoredHeader& header = headers[std::size_t(number)];
        // The entry of picture 3 starts at byte 4 + 4 * 3 = 16.
        std::size_t at = INDEX_HEADER_BYTES + INDEX_ENTRY_BYTES * std::size_t(number);
        header.entry = {ReadWord(files.index, at), ReadWord(files.index, at + 2)};
        // Only the upper bound needs a test, as ReadWord cannot give a negative number.
        if (header.entry.data_file >= data_file_count)
            return Fail(error, Where(number) + " lies in data file " +
                                   std::to_string(header.entry.data_file) + " of " +
                                   std::to_string(data_file_count));
        // File numbers may repeat or skip but not go back: 0, 0, 2 passes, while 0, 2, 1 fails at
        // the third picture.
        if (header.entry.data_file < previous_file)
            return Fail(error, Where(number) + " breaks the order of data files (" +
                                   std::to_string(header.entry.data_file) + " after " +
                                   std::to_string(previous_file) + ")");
        previous_file = header.entry.data_file;
        const auto& file = files.data_files[std::size_t(header.entry.data_file)];
        if (!FitsInFile(file, std::size_t(header.entry.offset), PICTURE_HEADER_BYTES))
            return Fail(error, "the header of " + Where(number) + " lies beyond the end of " +
                                   PictureBank::DataFileName(header.entry.data_file));
        // The span is formed only after FitsInFile has shown that the eight header bytes exist.
        std::span<const std::uint8_t> bytes(file.data() + header.entry.offset,
                                            PICTURE_HEADER_BYTES);
        header.flags = ReadWord(bytes, 0);
        header.width = ReadWord(bytes, 2);
        header.height = ReadWord(bytes, 4);
        header.key = static_cast<std::uint16_t>(ReadWord(bytes, 6));
        // Rejected here so that later steps can tell mask modes from the others without meeting a
        // mode above the last known one.
        if (header.Mode() > static_cast<int>(BankDrawMode::MASK_OPACITY))
            return Fail(error, Where(number) + " has the unknown draw mode " +
                                   std::to_string(header.Mode()));
    }
    return true;
}

// Checks the mask that a picture in a mask mode names and marks it as a mask.
bool CheckMaskOf(const PictureBankFiles& files, std::vector<StoredHeader>& headers, int number,
                 std::string* error) {
    const StoredHeader& user = headers[std::size_t(number)];
    // For a picture in a mask mode the key is the number of another picture in the bank, not a
    // pixel value.
    int key = user.key;
    std::string what = "mask " + std::to_string(key) + " of " + Where(number);
    if (key >= int(headers.size()))
        return Fail(error, what + " is beyond the " + std::to_string(headers.size()) +
                               " pictures of the bank");
    StoredHeader& mask = headers[std::size_t(key)];
    // This also catches a picture that names itself, since it is in a mask mode. Masks therefore
    // never chain, and DecodePicture has to follow a key only once.
    if (IsMaskMode(mask.Mode()))
        return Fail(error, what + " is itself drawn with a mask");
    // Equal sizes are required because DecodePicture copies the mask using the pixel count of the
    // picture that uses it.
    if (mask.width != user.width || mask.height != user.height)
        return Fail(error, what + " is " + std::to_string(mask.width) + "x" +
                               std::to_string(mask.height) + ", the picture " +
                               std::to_string(user.width) + "x" + std::to_string(user.height));
    // A mask stores one byte per pixel: 10x10 needs 100 bytes after its header, where colour
    // pixels would need 200.
    if (!FitsInFile(files.data_files[std::size_t(mask.entry.data_file)], mask.DataStart(),
                    mask.PixelCount()))
        return Fail(error, what + " lies beyond the end of " +
                               PictureBank::DataFileName(mask.entry.data_file));
    // Several pictures may share a mask; marking it again changes nothing.
    mask.is_mask = true;
    return true;
}

// Checks masks first (they decide which pictures are masks), then the colour
// pixels, then the memory the decoded bank would take.
bool CheckPictureData(const PictureBankFiles& files, std::vector<StoredHeader>& headers,
                      std::string* error) {
    // This pass must finish before the next one starts, because a mask may have a lower number
    // than the picture using it and would otherwise be measured as two-byte colour data.
    for (int number = 0; number < int(headers.size()); ++number) {
        if (IsMaskMode(headers[std::size_t(number)].Mode()) &&
            !CheckMaskOf(files, headers, number, error))
            return false;
    }
    std::uint64_t decoded_bytes = 0;
    for (int number = 0; number < int(headers.size()); ++number) {
        const StoredHeader& header = headers[std::size_t(number)];
        if (header.is_mask) {
            decoded_bytes += header.PixelCount();
            continue;
        }
        if (!FitsInFile(files.data_files[std::size_t(header.entry.data_file)], header.DataStart(),
                        header.PixelCount() * 2))
            return Fail(error, "the pixels of " + Where(number) + " lie beyond the end of " +
                                   PictureBank::DataFileName(header.entry.data_file));
        // A picture with a mask takes two bytes of colour and one of its own mask copy per pixel,
        // so 100x50 adds 15,000 bytes instead of 10,000. A shared mask counts again for each user,
        // as it is copied for each.
        decoded_bytes += header.PixelCount() * (IsMaskMode(header.Mode()) ? 3 : 2);
    }
    // The file sizes alone do not bound this total, because several index entries may point at the
    // same bytes. The test comes before any picture is allocated.
    if (decoded_bytes > PictureBank::MAX_DECODED_BYTES)
        return Fail(error, "the pictures would take " + std::to_string(decoded_bytes) +
                               " bytes decoded, more than " +
                               std::to_string(PictureBank::MAX_DECODED_BYTES));
    return true;
}

// [SECTION] Building the pictures

BankPicture DecodePicture(const PictureBankFiles& files, const std::vector<StoredHeader>& headers,
                          const StoredHeader& header) {
    BankPicture picture;
    picture.flags = header.flags;
    picture.width = header.width;
    picture.height = header.height;
    picture.key = header.key;
    picture.is_mask = header.is_mask;
    const auto& file = files.data_files[std::size_t(header.entry.data_file)];
    const std::uint8_t* data = file.data() + header.DataStart();
    std::size_t count = static_cast<std::size_t>(header.PixelCount());
    // A mask keeps only its byte plane; its colour pixels stay empty.
    if (header.is_mask) {
        picture.mask.assign(data, data + count);
        return picture;
    }
    picture.pixels.resize(count);
    // Pixels are stored low byte first, unlike the index and header words: 0x34 0x12 gives 0x1234.
    for (std::size_t index = 0; index < count; ++index)
        picture.pixels[index] =
            static_cast<std::uint16_t>(data[2 * index] | data[2 * index + 1] << 8);
    if (IsMaskMode(header.Mode())) {
        // CheckMaskOf has already shown that the key is a valid number and that this mask has the
        // same size and lies inside its file.
        const StoredHeader& mask = headers[header.key];
        const auto& mask_file = files.data_files[std::size_t(mask.entry.data_file)];
        const std::uint8_t* mask_data = mask_file.data() + mask.DataStart();
        picture.mask.assign(mask_data, mask_data + count);
    }
    return picture;
}

} // namespace

// [SECTION] PictureBank

std::string PictureBank::DataFileName(int file_number) {
    return "BMDT" + std::to_string(file_number) + ".BIN";
}

std::optional<PictureBank> PictureBank::Load(const std::string& folder, int extra_slots,
                                             std::string* error) {
    PictureBankFiles files;
    // The names are joined without a separator, so the folder must end in '/' unless it is empty.
    std::string index_path = folder + INDEX_FILE;
    auto index = ReadWholeFile(index_path, MAX_FILE_BYTES);
    if (!index) {
        Fail(error, "cannot read " + index_path);
        return std::nullopt;
    }
    files.index = std::move(*index);
    // A count out of range is left for Decode to report.
    int data_file_count = files.index.size() >= 2 ? files.index[1] : 0;
    // A count such as 200 opens no data file here, so the range error is reported rather than a
    // file that cannot be read.
    if (data_file_count > MAX_DATA_FILES)
        data_file_count = 0;
    for (int number = 0; number < data_file_count; ++number) {
        std::string path = folder + DataFileName(number);
        auto data = ReadWholeFile(path, MAX_FILE_BYTES);
        if (!data) {
            Fail(error, "cannot read " + path);
            return std::nullopt;
        }
        // The position in this list is the file number that the index entries refer to, so files
        // are added strictly in order.
        files.data_files.push_back(std::move(*data));
    }
    return Decode(files, extra_slots, error);
}

std::optional<PictureBank> PictureBank::Decode(const PictureBankFiles& files, int extra_slots,
                                               std::string* error) {
    int data_file_count = 0;
    int picture_count = 0;
    std::vector<StoredHeader> headers;
    // The order matters: the first step supplies the counts that the second needs, and the third
    // needs the headers filled by the second. The first failure stops the chain and leaves its
    // reason in error.
    if (!ReadIndexHeader(files.index, files.data_files.size(), data_file_count, picture_count,
                         error) ||
        !ReadHeaders(files, data_file_count, picture_count, headers, error) ||
        !CheckPictureData(files, headers, error))
        return std::nullopt;
    PictureBank bank;
    bank.m_stored_count = picture_count;
    // A negative number of extra slots counts as none.
    std::size_t slots = std::size_t(picture_count) + std::size_t(std::max(extra_slots, 0));
    bank.m_pictures.reserve(slots);
    for (const StoredHeader& header : headers) {
        bank.m_pictures.push_back(DecodePicture(files, headers, header));
        bank.m_index_entries.push_back(header.entry);
    }
    // With 5 stored pictures and 3 extra slots there are 8 slots, of which 5 to 7 hold default
    // pictures marked absent. The index entries cover only the stored five.
    bank.m_pictures.resize(slots);
    bank.m_present.assign(slots, false);
    std::fill_n(bank.m_present.begin(), picture_count, true);
    // Sizes are recorded only for the files that the index names, even if more were given.
    for (int number = 0; number < data_file_count; ++number)
        bank.m_data_file_sizes.push_back(files.data_files[std::size_t(number)].size());
    return bank;
}

// Null covers both a number out of range and a slot not filled yet. The pointer refers to the
// bank's own picture, so a later SetPicture on that number changes what it shows.
const BankPicture* PictureBank::Picture(int number) const {
    if (number < 0 || number >= Count() || !m_present[std::size_t(number)])
        return nullptr;
    return &m_pictures[std::size_t(number)];
}

// Stored pictures can be replaced as well as extra slots filled. The index entries and the stored
// count are left alone and go on describing the loaded files.
bool PictureBank::SetPicture(int number, BankPicture picture) {
    if (number < 0 || number >= Count())
        return false;
    m_pictures[std::size_t(number)] = std::move(picture);
    m_present[std::size_t(number)] = true;
    return true;
}

} // namespace orvela
