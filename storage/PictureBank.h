#pragma once
// A game's picture bank: the index "BMST.BIN" and its data files "BMDT0.BIN" to
// "BMDT9.BIN". Headers are big-endian 16-bit words; colour pixels are RGB565,
// least significant byte first; a mask holds one byte per pixel of the picture
// that uses it. Loading checks every count, offset and size against the files
// before use, so a damaged bank is refused as a whole and never read out of
// bounds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvela {

// How a picture is drawn (the low 4 bits of its flags).
enum class BankDrawMode : int {
    COPY = 0,         // every pixel copied
    COLOUR_KEY = 1,   // pixels equal to the key colour skipped
    MASK_BLEND = 2,   // blended by the mask byte: 0 opaque, 255 skipped
    MASK_OPACITY = 3, // like MASK_BLEND, scaled further by an opacity the caller gives
};

struct BankPicture {
    int flags = 0; // the header word as stored; its low 4 bits are the draw mode
    int width = 0;
    int height = 0;
    // The colour key (COLOUR_KEY) or the number of the mask picture (the mask modes).
    std::uint16_t key = 0;
    // width x height RGB565 pixels, row by row from the top; empty for a mask picture.
    std::vector<std::uint16_t> pixels;
    // The mask modes: width x height bytes, resolved from the mask picture at load.
    // A mask picture itself: its own bytes, and is_mask set.
    std::vector<std::uint8_t> mask;
    bool is_mask = false;

    int Mode() const { return flags & 0x0F; }
};

// The bytes of a bank as they lie in its files.
struct PictureBankFiles {
    std::vector<std::uint8_t> index;                   // "BMST.BIN"
    std::vector<std::vector<std::uint8_t>> data_files; // "BMDT0.BIN", "BMDT1.BIN", ...
};

// Where a stored picture lies: its data file and the byte offset of its header.
struct BankIndexEntry {
    int data_file = 0;
    int offset = 0;
};

class PictureBank {
public:
    static constexpr int MAX_DATA_FILES = 10;
    static constexpr const char* INDEX_FILE = "BMST.BIN";
    // Each file of a bank is read whole; larger files are refused (and never written).
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;
    // All decoded pixels and masks together; pictures may overlap in their files, so
    // a small damaged bank could otherwise ask for gigabytes.
    static constexpr std::uint64_t MAX_DECODED_BYTES = 256 * 1024 * 1024;

    // "BMDT<n>.BIN".
    static std::string DataFileName(int file_number);

    // Reads the bank in folder (a path ending in '/', or empty for the working
    // folder) with room for extra_slots pictures made at run time. Nothing, with
    // the reason in error, when a file is missing, short or inconsistent.
    static std::optional<PictureBank> Load(const std::string& folder, int extra_slots,
                                           std::string* error = nullptr);
    static std::optional<PictureBank> Decode(const PictureBankFiles& files, int extra_slots,
                                             std::string* error = nullptr);

    // Stored pictures plus extra slots.
    int Count() const { return static_cast<int>(m_pictures.size()); }
    int StoredCount() const { return m_stored_count; }
    // Null for a number out of range or an extra slot not yet set.
    const BankPicture* Picture(int number) const;
    // Fills an extra slot (or replaces any picture); false for a number out of range.
    bool SetPicture(int number, BankPicture picture);

    // For tools: where each stored picture lies, and the size of each data file read.
    const std::vector<BankIndexEntry>& IndexEntries() const { return m_index_entries; }
    const std::vector<std::size_t>& DataFileSizes() const { return m_data_file_sizes; }

private:
    std::vector<BankPicture> m_pictures;
    std::vector<bool> m_present;
    int m_stored_count = 0;
    std::vector<BankIndexEntry> m_index_entries;
    std::vector<std::size_t> m_data_file_sizes;
};

// Lays pictures out as bank files. Pictures in the mask modes carry their mask in
// `mask`; the writer stores each mask as a picture of its own after all given
// pictures and sets the key to its number, so the given pictures keep their
// numbers. A new data file begins whenever a picture would start beyond the
// 16-bit offset range. Nothing, with the reason, when the pictures do not fit in
// ten data files or a picture is inconsistent (pixel or mask count, size above
// 65535).
//
// Equal masks (same size and bytes) are stored once, appended in order of first
// use. A given picture with is_mask set is stored as a mask picture (its `mask`
// bytes); a user whose key already names such a picture with the same mask keeps
// it, so a decoded bank encodes back to the same numbers. A given mask picture
// that no picture uses is refused, since it would not read back as a mask.
std::optional<PictureBankFiles> EncodePictureBank(std::span<const BankPicture> pictures,
                                                  std::string* error = nullptr);
// Encodes and writes the files into folder, each atomically.
bool WritePictureBank(const std::string& folder, std::span<const BankPicture> pictures,
                      std::string* error = nullptr);

} // namespace orvela
