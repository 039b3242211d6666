#pragma once
// The decoded content of one ".clp" picture file, as plain data: the pixel stores,
// one record per image, and the frames grouped into sequences. The compositor adopts
// it into its own picture element; this header knows nothing of drawing.
//
// Sharing: every image points at a pixel store through a shared_ptr. Without a shared
// surface each image has a store of its own; with one, all images sit side by side in
// a single store, each at its own `store_x`. A frame copies the record of the image it
// shows, so two frames that reuse one image hold the same store pointer and never a
// copy of the pixels.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// Pixel memory of one or more images. Pixels are blue, green, red bytes, rows from the
// top down, no row padding. Both planes hold one spare row below `height` (white, and
// fully opaque) so that smoothed drawing may read just past the last row.
struct ClpPixelStore {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;          // (height + 1) * width * 3 bytes
    std::vector<std::uint8_t> transparency; // empty, or (height + 1) * width bytes:
                                            // 0 opaque, 255 invisible

    std::size_t PixelOffset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               3;
    }
    std::size_t TransparencyOffset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// One image of the file: a width x height rectangle at (store_x, 0) of its store.
struct ClpImageRecord {
    std::shared_ptr<ClpPixelStore> store;
    int store_x = 0;
    int width = 0;
    int height = 0;
    int kind = 0;                  // as stored: 10 and 26 JPEG, others raw
    bool has_transparency = false; // kinds 4, 5, 6 and 26; the plane is in the store

    // 0xRRGGBB of the top-left pixel; white for an empty image.
    std::uint32_t TopLeftColour() const;
    // 0xRRGGBB of pixel (x, y) of this image; the caller keeps it inside the image.
    std::uint32_t ColourAt(int x, int y) const;
    // Transparency byte of pixel (x, y); 0 when the image has no plane.
    std::uint8_t TransparencyAt(int x, int y) const;
};

// Frame actions when a frame's time is up.
enum class ClpAction : int {
    NEXT_FRAME = 0,
    STOP = 1,
    END = 2,
    JUMP = 3,
    JUMP_AND_STOP = 4,
    SIGNAL_AND_NEXT = 5,
};

struct ClpFrame {
    int image_index = 0;
    ClpImageRecord image; // shares the store with every other frame of this image
    int x_offset = 0;
    int y_offset = 0;
    std::uint32_t colour_key = 0; // 0xRRGGBB not drawn; already resolved from "top-left"
    int action = 0;               // a ClpAction value as stored (unknown values kept)
    int target_frame = 0;
    int target_sequence = 0; // -1 and 1000 carry special meanings for the player
};

struct ClpSequence {
    std::vector<ClpFrame> frames;
};

struct ClpFile {
    // Every image record in file order, including images that no frame names (kept
    // for tools; the picture itself only uses the frames).
    std::vector<ClpImageRecord> images;
    // The frames. When the header's sequence count is 0 or 1 this holds exactly one
    // sequence whose frames belong to the picture itself; when it is 2 or more, one
    // sequence per child picture. A negative count yields no sequences.
    std::vector<ClpSequence> sequences;
    int stored_sequence_count = 0;
    // Non-null when the header named a shared surface; every image points into it.
    std::shared_ptr<ClpPixelStore> shared_store;

    bool HasChildSequences() const { return stored_sequence_count >= 2; }
    // Largest frame width and height over all frames and sequences.
    int Width() const;
    int Height() const;
};

// Reads and decodes a ".clp" file. On failure returns nothing and, when `error` is
// given, a short English reason ("short read in image 2", "bad magic"...).
std::optional<ClpFile> LoadClpFile(const std::string& path, std::string* error = nullptr);

// The same from bytes in memory, deciphering JPEG payloads with `picture_key`.
std::optional<ClpFile> ParseClpFile(std::span<const std::uint8_t> bytes,
                                    std::string_view picture_key, std::string* error = nullptr);

} // namespace orvela
