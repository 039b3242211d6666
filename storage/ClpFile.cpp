/*
 * Parses a picture file in one forward pass over its bytes: header, images, then frame sequences.
 * Images are first decoded into temporary buffers, because a shared pixel store can be sized only
 * when all of them are known. They are then copied into stores, and the frames, which come last in
 * the file, copy the resulting image records and take their colour keys from the placed pixels.
 * The first failure ends the parse, and its reason goes out through a small error helper.
 */
#include "storage/ClpFile.h"

#include "storage/DesCbc.h"
#include "storage/FileIo.h"
#include "storage/JpegCodec.h"
#include "storage/StorageKeys.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace orvela {

// [SECTION] Reading bytes
// [SECTION] Image records
// [SECTION] Stores and frames
// [SECTION] Loading

namespace {

constexpr char CLP_MAGIC[] = "zelkorna clp";
// The array above also holds a terminating zero, which is not in the file, so the length is given
// apart.
constexpr std::size_t CLP_MAGIC_BYTES = 12;
constexpr int MAX_CLP_IMAGES = 1000;
// Seven 32-bit fields of four bytes each.
constexpr std::size_t FRAME_RECORD_BYTES = 28;
constexpr std::size_t MAX_CLP_FILE_BYTES = 256 * 1024 * 1024;
// A JPEG cannot describe more than about a thousand pixels per byte of stream with
// the coding used by real pictures; the cap keeps hostile headers from taking memory.
constexpr std::uint64_t JPEG_PIXELS_PER_BYTE = 1024;
// Decoded JPEG pixels of one whole file; far above any skin picture.
constexpr std::uint64_t MAX_JPEG_PIXELS = 64ull * 1024 * 1024;
constexpr std::uint64_t MAX_SHARED_PIXELS = 64ull * 1024 * 1024;
// The limit on a shared surface is this slack plus 64 times the pixels of its images, and at most
// the cap above. Images of 1,000 pixels together allow 1,048,576 + 64,000 = 1,112,576 pixels.
constexpr std::uint64_t SHARED_SLACK_PIXELS = 1024 * 1024;
constexpr std::uint64_t SHARED_PIXELS_PER_IMAGE_PIXEL = 64;
constexpr std::uint8_t WHITE = 0xFF;

// [SECTION] Reading bytes

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Remaining() const { return m_bytes.size() - m_position; }

    bool ReadInt32(std::int32_t& value) {
        std::uint32_t bits = 0;
        if (!ReadUint32(bits)) {
            return false;
        }
        value = static_cast<std::int32_t>(bits);
        return true;
    }

    // Puts the value together from little-endian bytes, whatever the byte order of the machine: 1C
    // 00 00 00 gives 28. When fewer than four bytes are left, neither the position nor `value`
    // changes.
    bool ReadUint32(std::uint32_t& value) {
        if (Remaining() < 4) {
            return false;
        }
        value = 0;
        for (int index = 0; index < 4; ++index) {
            value |= static_cast<std::uint32_t>(m_bytes[m_position + index]) << (8 * index);
        }
        m_position += 4;
        return true;
    }

    // Fails, reading nothing, when fewer than `count` bytes are left.
    bool ReadBytes(std::uint64_t count, std::span<const std::uint8_t>& out) {
        // The count is compared with what is left rather than added to the position, so a huge
        // count cannot overflow the sum. The span handed out points into the input bytes and
        // copies nothing.
        if (count > Remaining()) {
            return false;
        }
        out = m_bytes.subspan(m_position, static_cast<std::size_t>(count));
        m_position += static_cast<std::size_t>(count);
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

// [SECTION] Image records

bool HasTransparencyPlane(int kind) {
    return kind == 4 || kind == 5 || kind == 6 || kind == 26;
}
bool IsJpegKind(int kind) {
    return kind == 10 || kind == 26;
}

// One image as read, before it is placed into its store.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int kind = 0;
    std::vector<std::uint8_t> bgr;
    std::vector<std::uint8_t> transparency; // empty without a plane
};

// Carries the caller's optional error string through the readers. Fail returns false even when
// there is no string, so a reader can report and leave in one statement.
struct LoadError {
    std::string* text;
    bool Fail(std::string message) const {
        if (text != nullptr) {
            *text = std::move(message);
        }
        return false;
    }
};

// The payload is the plain length, the cipher length and then the cipher bytes. `jpeg_pixels_left`
// is a budget shared by all images of the file, and each decoded picture lowers it for those that
// follow.
bool ReadJpegPayload(ByteReader& reader, std::string_view picture_key,
                     std::uint64_t& jpeg_pixels_left, DecodedImage& image, const LoadError& error,
                     const std::string& where) {
    std::int32_t plain_length = 0;
    std::int32_t cipher_length = 0;
    std::span<const std::uint8_t> cipher;
    if (!reader.ReadInt32(plain_length) || !reader.ReadInt32(cipher_length) || cipher_length < 0 ||
        !reader.ReadBytes(static_cast<std::uint64_t>(cipher_length), cipher)) {
        return error.Fail("short read in " + where);
    }
    auto stream = DesCbcDecipher(cipher, picture_key);
    // A negative plain length counts as 0, which no stream passing the empty test can match, so it
    // is refused here too.
    if (!stream || stream->empty() ||
        stream->size() != static_cast<std::size_t>(std::max(plain_length, 0))) {
        return error.Fail("JPEG payload of " + where + " does not decipher to its length");
    }
    // The tighter of two limits applies: what is left of the file's budget, or 1024 pixels per
    // stream byte. A stream of 2,000 bytes may give at most 2,048,000 pixels.
    auto max_pixels = std::min(jpeg_pixels_left, stream->size() * JPEG_PIXELS_PER_BYTE);
    auto pixels = DecodeJpeg(*stream, max_pixels);
    if (!pixels) {
        return error.Fail("JPEG of " + where + " does not decode");
    }
    // The subtraction is unsigned and relies on the decoder keeping to `max_pixels`; a larger
    // picture would wrap the budget round to a huge number.
    jpeg_pixels_left -= std::uint64_t(pixels->width) * std::uint64_t(pixels->height);
    // The picture takes the JPEG's own size when it differs from the record.
    image.width = pixels->width;
    image.height = pixels->height;
    image.bgr = std::move(pixels->bgr);
    return true;
}

bool ReadRawPayload(ByteReader& reader, DecodedImage& image, const LoadError& error,
                    const std::string& where) {
    std::span<const std::uint8_t> payload;
    // Worked out in 64 bits: even two sides of 2,147,483,647 times 3 still fit, so an oversized
    // header ends as a short read and not as a small wrapped size.
    std::uint64_t size = std::uint64_t(image.width) * std::uint64_t(image.height) * 3;
    if (!reader.ReadBytes(size, payload)) {
        return error.Fail("short read in " + where);
    }
    image.bgr.assign(payload.begin(), payload.end());
    return true;
}

// The plane is stored at the record's size; it is fitted to the picture, whose size
// may have come from the JPEG instead. Pixels it does not cover stay opaque.
bool ReadTransparency(ByteReader& reader, int record_width, int record_height, DecodedImage& image,
                      const LoadError& error, const std::string& where) {
    std::span<const std::uint8_t> plane;
    if (!reader.ReadBytes(std::uint64_t(record_width) * std::uint64_t(record_height), plane)) {
        return error.Fail("short read in the transparency of " + where);
    }
    if (record_width == image.width && record_height == image.height) {
        image.transparency.assign(plane.begin(), plane.end());
        return true;
    }
    // Starting from zeros makes every pixel opaque until the plane covers it. With a record 100
    // wide and a JPEG 96 wide, each row copies 96 bytes, while the source advances by 100 and the
    // target by 96.
    image.transparency.assign(std::size_t(image.width) * std::size_t(image.height), 0);
    int columns = std::min(record_width, image.width);
    int rows = std::min(record_height, image.height);
    for (int y = 0; y < rows; ++y) {
        std::copy_n(plane.begin() + std::ptrdiff_t(y) * record_width, columns,
                    image.transparency.begin() + std::ptrdiff_t(y) * image.width);
    }
    return true;
}

// Reads one record: width, height, kind, pixel payload, then the transparency plane if the kind
// has one. Each part must be consumed in full, since the next image starts right behind it.
bool ReadImage(ByteReader& reader, std::string_view picture_key, std::uint64_t& jpeg_pixels_left,
               int index, DecodedImage& image, const LoadError& error) {
    std::string where = "image " + std::to_string(index);
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t kind = 0;
    if (!reader.ReadInt32(width) || !reader.ReadInt32(height) || !reader.ReadInt32(kind)) {
        return error.Fail("short read in " + where);
    }
    if (width < 0 || height < 0) {
        return error.Fail("negative size in " + where);
    }
    // An image without area has no rows to place, whatever its other side claims.
    bool empty = width == 0 || height == 0;
    image.width = empty ? 0 : width;
    image.height = empty ? 0 : height;
    image.kind = kind;
    // Kinds other than 10 and 26 are read as raw pixels, unknown ones included.
    bool read = IsJpegKind(kind)
                    ? ReadJpegPayload(reader, picture_key, jpeg_pixels_left, image, error, where)
                    : ReadRawPayload(reader, image, error, where);
    if (read && HasTransparencyPlane(kind)) {
        // For kind 26 the payload has already replaced the image's size with the JPEG's own, so
        // the plane's size must come from the record. Other kinds with a plane still have the
        // record's size in the image.
        read = ReadTransparency(reader, image.kind == 26 ? width : image.width,
                                image.kind == 26 ? height : image.height, image, error, where);
    }
    return read;
}

// [SECTION] Stores and frames

std::shared_ptr<ClpPixelStore> MakeStore(int width, int height, bool with_transparency) {
    auto store = std::make_shared<ClpPixelStore>();
    store->width = width;
    store->height = height;
    // One row more than the height, for the spare row: a 10 x 4 store gets 50 pixels, thus 150
    // colour bytes.
    std::size_t pixels = std::size_t(width) * (std::size_t(height) + 1);
    store->bgr.assign(pixels * 3, WHITE);
    if (with_transparency) {
        // Zero means opaque, so in a shared store an image without a plane of its own stays fully
        // visible beside images that have one.
        store->transparency.assign(pixels, 0);
    }
    return store;
}

// Copies the image into the store at column `store_x`, clipped to the store.
ClpImageRecord PlaceImage(const DecodedImage& image, const std::shared_ptr<ClpPixelStore>& store,
                          int store_x) {
    ClpImageRecord record;
    record.store = store;
    record.store_x = store_x;
    // The record keeps the clipped size, so later reads within it stay inside the store. In a
    // store 100 wide, an image 30 wide at column 80 keeps 20 columns, and one starting at column
    // 100 keeps none.
    record.width = std::clamp(store->width - store_x, 0, image.width);
    record.height = std::min(image.height, store->height);
    record.kind = image.kind;
    // An image without area has an empty plane whatever its kind, so it counts as having none.
    // When this is true the store must have been made with a plane, or the copy below would write
    // into an empty vector.
    record.has_transparency = !image.transparency.empty();
    for (int y = 0; y < record.height; ++y) {
        // Source rows are stepped by the full image width, even when fewer columns are copied.
        std::size_t source = std::size_t(y) * std::size_t(image.width);
        std::copy_n(image.bgr.begin() + std::ptrdiff_t(source * 3), std::size_t(record.width) * 3,
                    store->bgr.begin() + std::ptrdiff_t(store->PixelOffset(store_x, y)));
        if (record.has_transparency) {
            std::copy_n(image.transparency.begin() + std::ptrdiff_t(source), record.width,
                        store->transparency.begin() +
                            std::ptrdiff_t(store->TransparencyOffset(store_x, y)));
        }
    }
    return record;
}

std::uint64_t TotalPixels(const std::vector<DecodedImage>& images) {
    std::uint64_t total = 0;
    for (const auto& image : images) {
        total += std::uint64_t(image.width) * std::uint64_t(image.height);
    }
    return total;
}

// A shared surface only needs to cover what its images fill, so a header that claims
// 65535 x 65535 pixels costs no more memory than the images themselves.
std::shared_ptr<ClpPixelStore> MakeSharedStore(std::uint32_t field,
                                               const std::vector<DecodedImage>& images) {
    // Summed in 64 bits, because the widths of many images together may exceed an int.
    std::int64_t total_width = 0;
    int tallest = 0;
    bool any_transparency = false;
    for (const auto& image : images) {
        total_width += image.width;
        tallest = std::max(tallest, image.height);
        any_transparency = any_transparency || !image.transparency.empty();
    }
    // The upper 16 bits of the field are the width, the lower 16 the height. 0x00C80032 means 200
    // x 50; three images 60 wide and 40 tall need only 180 x 40, so that is what gets allocated.
    int width = static_cast<int>(std::min<std::int64_t>(field >> 16, total_width));
    int height = std::min(static_cast<int>(field & 0xFFFF), tallest);
    // One tall narrow image beside wide flat ones would still span a huge rectangle;
    // a real strip of frames is not much larger than its frames together.
    std::uint64_t store_pixels = std::uint64_t(width) * std::uint64_t(height);
    // An image 1 x 10,000 beside one 10,000 x 1 would span 100,010,000 pixels for 20,000 real
    // ones. Their limit is 1,048,576 + 64 * 20,000 = 2,328,576, so the surface is refused.
    if (store_pixels >
        std::min(MAX_SHARED_PIXELS,
                 SHARED_SLACK_PIXELS + SHARED_PIXELS_PER_IMAGE_PIXEL * TotalPixels(images))) {
        return nullptr;
    }
    return MakeStore(width, height, any_transparency);
}

// Nothing when the shared surface would be out of all proportion to its images.
std::optional<std::vector<ClpImageRecord>>
PlaceImages(std::uint32_t shared_field, const std::vector<DecodedImage>& images,
            std::shared_ptr<ClpPixelStore>& shared_store) {
    std::vector<ClpImageRecord> records;
    records.reserve(images.size());
    // A field of 0 means no shared surface: `shared_store` stays null as the caller passed it, and
    // each image gets a store of its own size in the loop below.
    if (shared_field != 0) {
        shared_store = MakeSharedStore(shared_field, images);
        if (!shared_store) {
            return std::nullopt;
        }
    }
    std::int64_t next_x = 0;
    for (const auto& image : images) {
        if (shared_store) {
            // Images are laid left to right in file order. The column is capped at the store's
            // right edge, so an image beyond it gets a record of width 0 and still keeps its index
            // for the frames.
            int store_x = static_cast<int>(std::min<std::int64_t>(next_x, shared_store->width));
            records.push_back(PlaceImage(image, shared_store, store_x));
            next_x += image.width;
        } else {
            auto store = MakeStore(image.width, image.height, !image.transparency.empty());
            records.push_back(PlaceImage(image, store, 0));
        }
    }
    return records;
}

// Stored keys above 0xFFFFFF, such as -1 read as 0xFFFFFFFF, stand for the image's top-left
// colour. The image must already be placed, since the colour is read from its store.
std::uint32_t ResolveKey(std::uint32_t stored_key, const ClpImageRecord& image) {
    return stored_key > 0xFFFFFF ? image.TopLeftColour() : stored_key;
}

// Needs `file.images` to be filled, as frames copy their image records from it. The sequence count
// needs no cap: each sequence takes at least four bytes, so an inflated count soon ends in a short
// read. A negative count reads nothing.
bool ReadSequences(ByteReader& reader, int sequence_count, ClpFile& file, const LoadError& error) {
    for (int sequence = 0; sequence < sequence_count; ++sequence) {
        std::int32_t frame_count = 0;
        if (!reader.ReadInt32(frame_count)) {
            return error.Fail("short read in sequence " + std::to_string(sequence));
        }
        // Checked before any frame is added, so a false count cannot make the vector grow: 1,000
        // frames need 28,000 bytes. A negative count passes and gives a sequence without frames.
        if (frame_count > 0 &&
            std::uint64_t(frame_count) * FRAME_RECORD_BYTES > reader.Remaining()) {
            return error.Fail("short read in the frames of sequence " + std::to_string(sequence));
        }
        if (sequence == 0 || sequence_count >= 2) {
            file.sequences.emplace_back();
        }
        auto& frames = file.sequences.back().frames;
        for (std::int32_t index = 0; index < frame_count; ++index) {
            // The frame count was checked against the bytes left, so these reads succeed.
            std::int32_t fields[7] = {};
            for (auto& field : fields) {
                reader.ReadInt32(field);
            }
            // The index comes straight from the file and must be checked before it is used on
            // `images` below.
            if (fields[2] < 0 || std::size_t(fields[2]) >= file.images.size()) {
                return error.Fail("frame names image " + std::to_string(fields[2]) + " of " +
                                  std::to_string(file.images.size()));
            }
            ClpFrame frame;
            frame.image_index = fields[2];
            frame.image = file.images[std::size_t(fields[2])];
            frame.x_offset = fields[0];
            frame.y_offset = fields[1];
            frame.colour_key = ResolveKey(static_cast<std::uint32_t>(fields[3]), frame.image);
            frame.action = fields[4];
            frame.target_frame = fields[5];
            frame.target_sequence = fields[6];
            frames.push_back(std::move(frame));
        }
    }
    return true;
}

// Used when the file has no sequence records. The frames keep zero offsets and action 0, which is
// NEXT_FRAME, and take the top-left colour as key. Without images there is still one sequence,
// with no frames.
void MakeOneFramePerImage(ClpFile& file) {
    auto& frames = file.sequences.emplace_back().frames;
    for (std::size_t index = 0; index < file.images.size(); ++index) {
        ClpFrame frame;
        frame.image_index = static_cast<int>(index);
        frame.image = file.images[index];
        frame.colour_key = frame.image.TopLeftColour();
        frames.push_back(std::move(frame));
    }
}

} // namespace

// The column is shifted by `store_x` because a shared store holds other images to the left. Stored
// bytes 10 20 30 in hexadecimal, blue first, give 0x302010.
std::uint32_t ClpImageRecord::ColourAt(int x, int y) const {
    std::size_t offset = store->PixelOffset(store_x + x, y);
    return (std::uint32_t(store->bgr[offset + 2]) << 16) |
           (std::uint32_t(store->bgr[offset + 1]) << 8) | store->bgr[offset];
}

std::uint32_t ClpImageRecord::TopLeftColour() const {
    return width > 0 && height > 0 ? ColourAt(0, 0) : 0xFFFFFFu;
}

std::uint8_t ClpImageRecord::TransparencyAt(int x, int y) const {
    return has_transparency ? store->transparency[store->TransparencyOffset(store_x + x, y)] : 0;
}

// Only images that a frame shows count, at their clipped size and without the frame offsets; with
// no frames the result is 0.
int ClpFile::Width() const {
    int width = 0;
    for (const auto& sequence : sequences) {
        for (const auto& frame : sequence.frames) {
            width = std::max(width, frame.image.width);
        }
    }
    return width;
}

int ClpFile::Height() const {
    int height = 0;
    for (const auto& sequence : sequences) {
        for (const auto& frame : sequence.frames) {
            height = std::max(height, frame.image.height);
        }
    }
    return height;
}

// [SECTION] Loading

std::optional<ClpFile> ParseClpFile(std::span<const std::uint8_t> bytes,
                                    std::string_view picture_key, std::string* error_text) {
    LoadError error{error_text};
    ByteReader reader(bytes);
    std::span<const std::uint8_t> magic;
    std::int32_t image_count = 0;
    std::int32_t sequence_count = 0;
    std::uint32_t shared_field = 0;
    std::uint32_t reserved = 0;
    // The header takes 28 bytes: the magic and four 32-bit fields. `reserved` is read just to move
    // past it.
    if (!reader.ReadBytes(CLP_MAGIC_BYTES, magic) || !reader.ReadInt32(image_count) ||
        !reader.ReadInt32(sequence_count) || !reader.ReadUint32(shared_field) ||
        !reader.ReadUint32(reserved)) {
        error.Fail("short header");
        return std::nullopt;
    }
    if (std::memcmp(magic.data(), CLP_MAGIC, CLP_MAGIC_BYTES) != 0) {
        error.Fail("bad magic");
        return std::nullopt;
    }
    if (image_count > MAX_CLP_IMAGES) {
        error.Fail("more than 1000 images");
        return std::nullopt;
    }

    // A negative image count is treated as 0.
    std::vector<DecodedImage> decoded(static_cast<std::size_t>(std::max(image_count, 0)));
    std::uint64_t jpeg_pixels_left = MAX_JPEG_PIXELS;
    for (std::size_t index = 0; index < decoded.size(); ++index) {
        if (!ReadImage(reader, picture_key, jpeg_pixels_left, static_cast<int>(index),
                       decoded[index], error)) {
            return std::nullopt;
        }
    }

    ClpFile file;
    // Kept exactly as stored, even when negative, since HasChildSequences goes by this number and
    // not by the size of `sequences`.
    file.stored_sequence_count = sequence_count;
    auto images = PlaceImages(shared_field, decoded, file.shared_store);
    if (!images) {
        error.Fail("shared surface too large for its images");
        return std::nullopt;
    }
    file.images = std::move(*images);
    // The pixels now live in the stores, so the decoded copies are released before the frames are
    // read.
    decoded.clear();
    // A count of 0 means that no sequence records follow. Bytes left after the last expected
    // record are ignored.
    if (sequence_count == 0) {
        MakeOneFramePerImage(file);
    } else if (!ReadSequences(reader, sequence_count, file, error)) {
        return std::nullopt;
    }
    return file;
}

std::optional<ClpFile> LoadClpFile(const std::string& path, std::string* error) {
    auto bytes = ReadWholeFile(path, MAX_CLP_FILE_BYTES);
    if (!bytes) {
        if (error != nullptr) {
            *error = "cannot read " + path;
        }
        return std::nullopt;
    }
    return ParseClpFile(*bytes, PictureKey(), error);
}

} // namespace orvela
