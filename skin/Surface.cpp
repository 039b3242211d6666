/*
 * Keeps pixels in a store that surfaces can share, and composites one surface onto another. Create
 * and FromStore bind the store; row addresses then follow from the store's width and the surface's
 * start column. Draw clips to a rectangle and hands its rows to one of two row routines, chosen by
 * whether the source has a transparency plane. DrawSmooth mixes four neighbouring pixels instead,
 * and Scaled averages areas. Writes go into the store, so they show in every surface that shares
 * those pixels. Transparency runs from 0, opaque, to 255, invisible.
 */
#include "skin/Surface.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace orvela {

namespace {

// Bytes are stored blue, green, red, so red ends up in the high byte: 0x10, 0x20, 0x30 gives
// 0x302010. The result is within 0..0xFFFFFF, which is why a key of -1 matches no pixel.
constexpr int Pack(const std::uint8_t* pixel) {
    return pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
}

void Unpack(int colour, std::uint8_t* pixel) {
    pixel[0] = static_cast<std::uint8_t>(colour & 0xFF);
    pixel[1] = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    pixel[2] = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
}

// t = s + a * (t - s) / 256 with the division as an arithmetic shift; stays in
// 0..255 for 0 <= a <= 256 (256 gives t).
inline std::uint8_t Blend(int source, int target, int a) {
    // The shift rounds towards minus infinity, yet the result cannot pass the target: source 200,
    // target 100, a = 128 gives 200 + (-12800 >> 8) = 150.
    return static_cast<std::uint8_t>(source + ((a * (target - source)) >> 8));
}

inline void BlendPixel(const std::uint8_t* source, std::uint8_t* target, int a) {
    target[0] = Blend(source[0], target[0], a);
    target[1] = Blend(source[1], target[1], a);
    target[2] = Blend(source[2], target[2], a);
}

// Rule 1: the transparency byte plus the translucency decides per pixel. Both
// ends fall out of the blend itself, which keeps the loop free of branches:
// a = 0 gives s, and a >= 255 is computed as 256, which gives t unchanged.
void DrawRowWithPlane(const std::uint8_t* source, const std::uint8_t* plane, std::uint8_t* target,
                      int count, int translucency) {
    for (int i = 0; i < count; ++i, source += 3, target += 3) {
        const int sum = plane[i] + translucency;
        // With 255 as the factor a bright target would lose a step: source 0 over target 255 gives
        // 65025 >> 8 = 254. Using 256 leaves it at 255.
        const int a = sum >= 255 ? 256 : sum;
        BlendPixel(source, target, a);
    }
}

// Rule 2: colour key, then opaque copy, blend or silhouette.
void DrawRowKeyed(const std::uint8_t* source, std::uint8_t* target, int count, int key,
                  int translucency, int silhouette_colour) {
    if (translucency == 0) {
        // A key outside the 24-bit range can match no pixel, so the whole row is copied at once.
        if (key < 0 || key > 0xFFFFFF) {
            std::memcpy(target, source, static_cast<std::size_t>(count) * 3);
            return;
        }
        // Selects instead of branching: keyed holes follow no pattern a
        // branch predictor could learn.
        for (int i = 0; i < count; ++i, source += 3, target += 3) {
            const bool keep = Pack(source) == key;
            target[0] = keep ? target[0] : source[0];
            target[1] = keep ? target[1] : source[1];
            target[2] = keep ? target[2] : source[2];
        }
    } else if (translucency < 256) {
        for (int i = 0; i < count; ++i, source += 3, target += 3) {
            if (Pack(source) != key)
                BlendPixel(source, target, translucency);
        }
    } else {
        // From 256 upwards the source only supplies the shape: pixels that differ from the key are
        // painted in one flat colour, and key pixels still leave the target alone.
        for (int i = 0; i < count; ++i, source += 3, target += 3) {
            if (Pack(source) != key)
                Unpack(silhouette_colour, target);
        }
    }
}

// Source pixel for bilinear filtering: outside the source it is fully
// transparent and takes the colour of the nearest edge pixel, so edges fade out
// instead of blending towards an arbitrary colour.
struct Sample {
    int blue;
    int green;
    int red;
    int transparency;
};

// Needs a non-empty source with a transparency plane, since the clamped position is read without
// another check; DrawSmooth tests both before sampling.
inline Sample SampleAt(const Surface& source, int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < source.Width() && y < source.Height();
    const int clamped_x = x < 0 ? 0 : (x >= source.Width() ? source.Width() - 1 : x);
    const int clamped_y = y < 0 ? 0 : (y >= source.Height() ? source.Height() - 1 : y);
    const std::uint8_t* pixel = source.PixelRow(clamped_y) + clamped_x * 3;
    const int transparency = inside ? source.TransparencyRow(clamped_y)[clamped_x] : 255;
    return Sample{pixel[0], pixel[1], pixel[2], transparency};
}

// One source axis of an area-averaging resample: which source cells overlap a
// target cell and by how much, in units of 1/target_size of a source pixel.
struct Coverage {
    int first = 0;
    std::vector<std::int64_t> weights;
};

// Scales the axis by target_size so that overlaps are whole numbers. For 3 source pixels onto 2
// target cells, cell 0 spans 0..3 and takes pixel 0 with weight 2 and pixel 1 with weight 1; cell
// 1 takes pixels 1 and 2 with weights 1 and 2. The weights of a cell add up to source_size, which
// Scaled relies on for its divisor. Both sizes must be positive.
std::vector<Coverage> AxisCoverage(int source_size, int target_size) {
    std::vector<Coverage> axis(static_cast<std::size_t>(target_size));
    for (int t = 0; t < target_size; ++t) {
        const std::int64_t begin = static_cast<std::int64_t>(t) * source_size;
        const std::int64_t end = begin + source_size;
        Coverage& coverage = axis[static_cast<std::size_t>(t)];
        coverage.first = static_cast<int>(begin / target_size);
        // The end is exclusive; without the -1, a cell that ends exactly on a pixel border would
        // also list the next pixel with weight 0, which for the last cell lies outside the source.
        const int last = static_cast<int>((end - 1) / target_size);
        for (int s = coverage.first; s <= last; ++s) {
            const std::int64_t cell_begin = static_cast<std::int64_t>(s) * target_size;
            const std::int64_t cell_end = cell_begin + target_size;
            coverage.weights.push_back(std::min(end, cell_end) - std::max(begin, cell_begin));
        }
    }
    return axis;
}

} // namespace

// --- store and fields -------------------------------------------------------

Surface Surface::FromStore(std::shared_ptr<PixelStore> store, int store_x, int width, int height,
                           bool with_transparency) {
    Surface surface;
    if (!store || store_x < 0 || width <= 0 || height <= 0 || store_x + width > store->width ||
        height > store->height)
        return surface;
    // Must come before the move below, which leaves the store pointer null.
    surface.m_has_transparency = with_transparency && !store->transparency.empty();
    surface.m_store = std::move(store);
    surface.m_store_x = store_x;
    surface.m_width = width;
    surface.m_height = height;
    return surface;
}

void Surface::Create(int width, int height, int fill_colour) {
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    // A new store replaces the old reference, so surfaces that shared the previous pixels keep
    // them unchanged. Colour key, translucency, offset and playback fields survive the call.
    m_store = MakePixelStore(width, height);
    m_store_x = 0;
    m_width = width;
    m_height = height;
    m_has_transparency = false;
    m_fill_colour = fill_colour & 0xFFFFFF;
    Clear();
}

void Surface::AddTransparencyPlane() {
    if (m_has_transparency || !m_store)
        return;
    // The qualified name reaches the function that works on the store; unqualified, the member of
    // the same name would hide it. Only this surface's flag is set, so others sharing the store go
    // on drawing without the plane.
    orvela::AddTransparencyPlane(*m_store);
    m_has_transparency = true;
}

void Surface::Clear() {
    FillRect(Bounds(), m_fill_colour);
}

void Surface::Clear(const Rect& area) {
    FillRect(area, m_fill_colour);
}

void Surface::FillRect(const Rect& area, int colour) {
    // Clipping to the bounds also keeps a column-range surface from writing into its neighbours in
    // the same store. An empty surface ends here, before any row is addressed.
    const Rect inside = area.Intersected(Bounds());
    if (inside.IsEmpty())
        return;
    std::uint8_t pattern[3];
    Unpack(colour, pattern);
    for (int y = inside.top; y < inside.bottom; ++y) {
        std::uint8_t* pixel = PixelRow(y) + inside.left * 3;
        for (int x = inside.left; x < inside.right; ++x, pixel += 3)
            std::memcpy(pixel, pattern, 3);
    }
}

void Surface::SetColorKey(int key) {
    // The corner colour is looked up once, at this call; later changes to that pixel do not move
    // the key.
    m_colour_key = key == -1 ? PixelAt(0, 0) : key;
}

// --- pixel access -----------------------------------------------------------

int Surface::PixelAt(int x, int y) const {
    if (!Bounds().Contains(x, y))
        return -1;
    return Pack(PixelRow(y) + x * 3);
}

void Surface::SetPixelAt(int x, int y, int colour) {
    if (Bounds().Contains(x, y))
        Unpack(colour, PixelRow(y) + x * 3);
}

PixelView Surface::View() {
    if (IsEmpty())
        return PixelView{};
    // The stride is that of the whole store, not m_width * 3, so stepping down a row also works
    // for a surface that covers only some of the store's columns.
    return PixelView{PixelRow(0), m_width, m_height, static_cast<int>(PixelStride())};
}

ConstPixelView Surface::View() const {
    if (IsEmpty())
        return ConstPixelView{};
    return ConstPixelView{PixelRow(0), m_width, m_height, static_cast<int>(PixelStride())};
}

const std::uint8_t* Surface::TransparencyRow(int y) const {
    // The plane has one byte per pixel, so the offset is not multiplied by 3 as it is for colours.
    // The caller must know that there is a plane and that y is in range.
    return m_store->transparency.data() + RowOffset(y);
}

int Surface::TransparencyAt(int x, int y) const {
    if (!m_has_transparency || !Bounds().Contains(x, y))
        return 0;
    return TransparencyRow(y)[x];
}

void Surface::SetTransparencyAt(int x, int y, int transparency) {
    if (!m_has_transparency || !Bounds().Contains(x, y))
        return;
    // Clamped before narrowing to a byte; otherwise 256 would wrap to 0 and turn an invisible
    // pixel opaque.
    m_store->transparency[static_cast<std::size_t>(RowOffset(y) + x)] =
        static_cast<std::uint8_t>(transparency < 0 ? 0 : (transparency > 255 ? 255 : transparency));
}

// --- compositing ------------------------------------------------------------

void Surface::Draw(const Surface& source, int x, int y, const std::optional<Rect>& clip) {
    if (IsEmpty() || source.IsEmpty())
        return;
    Rect area = source.Bounds();
    if (clip)
        area = area.Intersected(*clip);
    // The area moves from source to target coordinates before the final clip. A source 10 wide
    // drawn at x = -4 gives columns -4..6, clipped to 0..6 on a wide enough target; source_column
    // is then 0 - (-4) = 4 and count is 6.
    const Rect target = Translated(area, x, y).Intersected(Bounds());
    if (target.IsEmpty())
        return;
    const int count = target.Width();
    for (int row = target.top; row < target.bottom; ++row) {
        const int source_row = row - y;
        const int source_column = target.left - x;
        const std::uint8_t* from = source.PixelRow(source_row) + source_column * 3;
        std::uint8_t* to = PixelRow(row) + target.left * 3;
        // A plane takes precedence: the colour key of such a source is not consulted. In the other
        // case the silhouette colour is the fill colour of this target surface, not the source's.
        if (source.m_has_transparency)
            DrawRowWithPlane(from, source.TransparencyRow(source_row) + source_column, to, count,
                             source.m_translucency);
        else
            DrawRowKeyed(from, to, count, source.m_colour_key, source.m_translucency,
                         m_fill_colour);
    }
}

void Surface::DrawSmooth(const Surface& source, double x, double y,
                         const std::optional<Rect>& clip) {
    // The limit on the position keeps the conversions to int below in range; NaN and infinities
    // have no pixel position at all.
    if (IsEmpty() || source.IsEmpty() || !source.m_has_transparency || !std::isfinite(x) ||
        !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9)
        return;
    // Floor rather than truncation keeps the fraction non-negative left of zero: x = -0.25 gives
    // origin -1 and a fraction of 192.
    const double whole_x = std::floor(x);
    const double whole_y = std::floor(y);
    const int origin_x = static_cast<int>(whole_x);
    const int origin_y = static_cast<int>(whole_y);
    // Weights out of 256 for the sample to the left of / above each target pixel.
    const int fraction_x = static_cast<int>((x - whole_x) * 256.0);
    const int fraction_y = static_cast<int>((y - whole_y) * 256.0);
    Rect area{0, 0, source.m_width + (fraction_x ? 1 : 0), source.m_height + (fraction_y ? 1 : 0)};
    if (clip)
        area = area.Intersected(*clip);
    const Rect target = Translated(area, origin_x, origin_y).Intersected(Bounds());
    if (target.IsEmpty())
        return;
    // The four weights add up to 256 * 256 = 65536, which the shift by 16 in mix divides out. At x
    // = 10.25 and a whole y, fraction_x is 64, so the left sample weighs 16384, the pixel itself
    // 49152 and the two upper ones 0.
    const int weight_a = fraction_x * fraction_y;                 // up-left
    const int weight_b = (256 - fraction_x) * fraction_y;         // up
    const int weight_c = fraction_x * (256 - fraction_y);         // left
    const int weight_d = (256 - fraction_x) * (256 - fraction_y); // the pixel itself
    for (int row = target.top; row < target.bottom; ++row) {
        const int v = row - origin_y;
        std::uint8_t* to = PixelRow(row) + target.left * 3;
        for (int column = target.left; column < target.right; ++column, to += 3) {
            const int u = column - origin_x;
            const Sample a = SampleAt(source, u - 1, v - 1);
            const Sample b = SampleAt(source, u, v - 1);
            const Sample c = SampleAt(source, u - 1, v);
            const Sample d = SampleAt(source, u, v);
            const auto mix = [&](int Sample::*channel) {
                return (a.*channel * weight_a + b.*channel * weight_b + c.*channel * weight_c +
                        d.*channel * weight_d) >>
                       16;
            };
            // With those weights, the first column of an opaque source has its left sample
            // outside, so its transparency is 255 * 16384 >> 16 = 63 and the edge lets some target
            // through.
            const int alpha = mix(&Sample::transparency) + source.m_translucency;
            if (alpha >= 255)
                continue;
            const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(mix(&Sample::blue)),
                                           static_cast<std::uint8_t>(mix(&Sample::green)),
                                           static_cast<std::uint8_t>(mix(&Sample::red))};
            if (alpha == 0)
                std::memcpy(to, pixel, 3);
            else
                BlendPixel(pixel, to, alpha);
        }
    }
}

Surface Surface::Scaled(int width, int height) const {
    Surface result;
    result.Create(width, height, m_fill_colour);
    // Leaves before AxisCoverage, which would divide by a zero target size. Create has already
    // turned negative sizes into 0.
    if (result.IsEmpty() || IsEmpty())
        return result;
    if (m_has_transparency)
        result.AddTransparencyPlane();
    const std::vector<Coverage> columns = AxisCoverage(m_width, width);
    const std::vector<Coverage> rows = AxisCoverage(m_height, height);
    // Row weights add up to m_height and column weights to m_width, so the products for one target
    // pixel add up to this total.
    const std::int64_t total = static_cast<std::int64_t>(m_width) * m_height;
    for (int ty = 0; ty < height; ++ty) {
        const Coverage& row_coverage = rows[static_cast<std::size_t>(ty)];
        for (int tx = 0; tx < width; ++tx) {
            const Coverage& column_coverage = columns[static_cast<std::size_t>(tx)];
            std::int64_t sums[4] = {0, 0, 0, 0};
            for (std::size_t j = 0; j < row_coverage.weights.size(); ++j) {
                const int sy = row_coverage.first + static_cast<int>(j);
                const std::uint8_t* pixel = PixelRow(sy) + column_coverage.first * 3;
                const std::uint8_t* plane =
                    m_has_transparency ? TransparencyRow(sy) + column_coverage.first : nullptr;
                for (std::size_t i = 0; i < column_coverage.weights.size(); ++i, pixel += 3) {
                    const std::int64_t weight =
                        row_coverage.weights[j] * column_coverage.weights[i];
                    sums[0] += weight * pixel[0];
                    sums[1] += weight * pixel[1];
                    sums[2] += weight * pixel[2];
                    if (plane)
                        sums[3] += weight * plane[i];
                }
            }
            std::uint8_t* to = result.PixelRow(ty) + tx * 3;
            for (int channel = 0; channel < 3; ++channel)
                to[channel] = static_cast<std::uint8_t>((sums[channel] + total / 2) / total);
            if (m_has_transparency)
                result.SetTransparencyAt(tx, ty, static_cast<int>((sums[3] + total / 2) / total));
        }
    }
    return result;
}

} // namespace orvela
