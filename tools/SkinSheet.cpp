/*
 * Draws the pictures of a skin from top to bottom into one growing pixel buffer. Build walks the
 * named pictures, writes a label for each and copies its frames below, with `y` as the running
 * position down the sheet. EnsureHeight must make room before anything is drawn, and it stops
 * growing at MAX_HEIGHT, so drawing is also clipped. Build does not reset the buffer or the
 * picture count, so each sheet needs a fresh object.
 */
#include "tools/SkinSheet.h"

#include "platform/Font.h"
#include "storage/ClpFile.h"
#include "storage/FileIo.h"
#include "storage/SkinChecker.h"
#include "storage/SkinConfig.h"

#include <algorithm>
#include <map>

namespace orvela {

namespace {

constexpr std::size_t MAX_CLP_BYTES = 256 * 1024 * 1024;
constexpr std::uint32_t PAPER = 0xF4F4F4;
constexpr std::uint32_t INK = 0x202020;
constexpr std::uint32_t ERROR_INK = 0xB00020;
constexpr std::uint32_t CHECK_LIGHT = 0xFFFFFF;
constexpr std::uint32_t CHECK_DARK = 0xCCCCCC;
constexpr int CHECK_SIZE = 6;
// Limits the buffer to 60000 * 1100 * 3 = 198,000,000 bytes.
constexpr int MAX_HEIGHT = 60000;

// Transparency 0 gives the source exactly; 255 comes within one step of the target, as the shift
// divides by 256. Source 0, target 204 and transparency 128 give 26112 >> 8 = 102.
std::uint8_t Blend(int source, int target, int transparency) {
    return static_cast<std::uint8_t>(source + ((transparency * (target - source)) >> 8));
}

} // namespace

// Only grows, painting the new rows as paper. The resize may move the buffer, so pixel pointers
// must not be kept across a call. Requests above the cap are cut without notice; callers compare
// with m_height.
void SkinSheet::EnsureHeight(int height) {
    height = std::min(height, MAX_HEIGHT);
    if (height <= m_height) {
        return;
    }
    m_pixels.resize(static_cast<std::size_t>(height) * WIDTH * 3);
    for (int y = m_height; y < height; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            StoreColour(&m_pixels[(static_cast<std::size_t>(y) * WIDTH + x) * 3], PAPER);
        }
    }
    m_height = height;
}

void SkinSheet::Label(const Font& font, int x, int y, std::string_view text, std::uint32_t colour) {
    EnsureHeight(y + font.Height());
    // Made after EnsureHeight, since growing can change both the address and the height.
    PixelView view{m_pixels.data(), WIDTH, m_height, WIDTH * 3};
    font.DrawText(view, x, y, text, colour, PAPER);
}

// Rows of frames: a picture starts a new row under its label; frames wrap at the
// sheet's width; child sequences are separated by a wider gap.
bool SkinSheet::Build(const std::string& folder, std::string_view prefix,
                      std::string_view picture_key, const Font& font) {
    SkinConfig config;
    if (!config.Load(folder + "/Config.xml")) {
        return false;
    }
    const std::string wanted = "Calculator/" + std::string(prefix);
    int y = MARGIN;
    EnsureHeight(y);
    std::map<std::string, bool> seen;
    for (const auto& [path, name] : SkinChecker::NamedPictures(config)) {
        // A plain text prefix, not a whole node name: "Key" would select both "Calculator/Key" and
        // "Calculator/Keys".
        if (!prefix.empty() && path.rfind(wanted, 0) != 0) {
            continue;
        }
        // Counted before loading, so pictures listed with an error are included.
        ++m_pictures;
        std::string error = "cannot read the file";
        std::optional<ClpFile> file;
        if (auto bytes = ReadWholeFile(folder + "/" + name, MAX_CLP_BYTES)) {
            file = ParseClpFile(*bytes, picture_key, &error);
        }
        std::string label = path.substr(std::string("Calculator/").size()) + "   " + name;
        if (!file) {
            Label(font, MARGIN, y, label + "   " + error, ERROR_INK);
            y += font.Height() + GAP;
            continue;
        }
        label += "   " + std::to_string(file->Width()) + " x " + std::to_string(file->Height());
        Label(font, MARGIN, y, label, INK);
        y += font.Height() + 2;
        int x = MARGIN;
        int row_height = 0;
        for (std::size_t sequence = 0; sequence < file->sequences.size(); ++sequence) {
            for (const ClpFrame& frame : file->sequences[sequence].frames) {
                const ClpImageRecord& image = frame.image;
                const int width = image.width * m_scale;
                const int height = image.height * m_scale;
                // A frame at the left margin is never wrapped, as a new row would give it no more
                // room. Frames 200 pixels wide start at 8, 214, 420, 626 and 832; a sixth would
                // end at 1238, past 1092, and wraps.
                if (x > MARGIN && x + width > WIDTH - MARGIN) {
                    x = MARGIN;
                    y += row_height + GAP;
                    row_height = 0;
                }
                EnsureHeight(y + height + MARGIN);
                // The bounds matter for frames wider than the sheet, which would spill into the
                // next row, and at MAX_HEIGHT, where the buffer ends early.
                for (int row = 0; row < height && y + row < m_height; ++row) {
                    for (int column = 0; column < width && x + column < WIDTH; ++column) {
                        // Repeats source pixels: at scale 2, columns 0 and 1 read source column 0,
                        // columns 2 and 3 read column 1.
                        const int source_x = column / m_scale;
                        const int source_y = row / m_scale;
                        bool light = ((column / CHECK_SIZE) + (row / CHECK_SIZE)) % 2 == 0;
                        std::uint32_t back = light ? CHECK_LIGHT : CHECK_DARK;
                        std::uint32_t colour = image.ColourAt(source_x, source_y);
                        // The image's own transparency wins; without it, pixels equal to the
                        // frame's colour key are see-through and the rest opaque.
                        int transparency = image.has_transparency
                                               ? image.TransparencyAt(source_x, source_y)
                                           : colour == frame.colour_key ? 255
                                                                        : 0;
                        std::uint8_t* pixel =
                            &m_pixels[(static_cast<std::size_t>(y + row) * WIDTH + x + column) * 3];
                        pixel[0] = Blend(colour & 0xFF, back & 0xFF, transparency);
                        pixel[1] = Blend((colour >> 8) & 0xFF, (back >> 8) & 0xFF, transparency);
                        pixel[2] = Blend((colour >> 16) & 0xFF, (back >> 16) & 0xFF, transparency);
                    }
                }
                x += width + GAP;
                row_height = std::max(row_height, height);
            }
            // Added to the gap after the last frame, this leaves 18 pixels between sequences
            // instead of 6.
            x += GAP * 2;
        }
        y += row_height + GAP * 2;
        EnsureHeight(y + MARGIN);
        // No room is left below, so later pictures are neither drawn nor counted, yet Build still
        // succeeds.
        if (y >= MAX_HEIGHT) {
            break;
        }
    }
    return true;
}

} // namespace orvela
