#pragma once
// A 24-bit picture with the rules by which it is drawn onto another surface:
// colour key, per-pixel transparency plane, translucency and silhouette. Pixels
// live in a PixelStore shared by reference count, so copying a Surface shares
// its pixels; a surface may also be a column range of a wider store. A surface
// also carries the offset and playback fields of the frame that shows it, but
// it does not know about pictures, stages or windows.
//
// Sections: store and fields; pixel access; compositing (Surface.cpp); text,
// lines and rectangles with the drawing style (SurfaceText.cpp).

#include "platform/Geometry.h"
#include "platform/PixelView.h"
#include "skin/PixelStore.h"
#include "skin/RectMath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace orvela {

class Surface {
public:
    static constexpr int NO_COLOR_KEY = -1;
    static constexpr int WHITE = 0xFFFFFF;

    Surface() = default;
    // A view of width x height pixels of the store starting at column store_x;
    // uses the store's transparency plane when with_transparency is set.
    static Surface FromStore(std::shared_ptr<PixelStore> store, int store_x, int width, int height,
                             bool with_transparency);

    // New store of its own, cleared to fill_colour. Negative sizes count as 0.
    void Create(int width, int height, int fill_colour = WHITE);
    // Adds a transparency plane (all opaque) if the surface has none.
    void AddTransparencyPlane();

    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rect Bounds() const { return Rect{0, 0, m_width, m_height}; }
    bool HasTransparency() const { return m_has_transparency; }
    bool SharesPixelsWith(const Surface& other) const {
        return m_store && m_store == other.m_store;
    }
    const std::shared_ptr<PixelStore>& Store() const { return m_store; }

    // Fills the whole surface, or the part of area inside it, with the fill colour.
    void Clear();
    void Clear(const Rect& area);
    void FillRect(const Rect& area, int colour);

    // -1 takes the colour of the top-left pixel (and stays -1 on an empty surface).
    void SetColorKey(int key);
    int ColorKey() const { return m_colour_key; }
    int FillColor() const { return m_fill_colour; }
    void SetFillColor(int colour) { m_fill_colour = colour & 0xFFFFFF; }
    int Translucency() const { return m_translucency; }
    // Negative values count as 0 (opaque), so blending never leaves 0..255.
    void SetTranslucency(int translucency) { m_translucency = translucency < 0 ? 0 : translucency; }

    int XOffset() const { return m_x_offset; }
    int YOffset() const { return m_y_offset; }
    void SetOffset(int x, int y) {
        m_x_offset = x;
        m_y_offset = y;
    }
    int Action() const { return m_action; }
    int TargetFrame() const { return m_target_frame; }
    int TargetSequence() const { return m_target_sequence; }
    void SetPlayback(int action, int target_frame, int target_sequence) {
        m_action = action;
        m_target_frame = target_frame;
        m_target_sequence = target_sequence;
    }

    // 0xRRGGBB, or -1 outside the surface.
    int PixelAt(int x, int y) const;
    void SetPixelAt(int x, int y, int colour);
    // 0 (opaque) without a plane or outside the surface.
    int TransparencyAt(int x, int y) const;
    void SetTransparencyAt(int x, int y, int transparency);
    std::uint8_t* PixelRow(int y) { return Pixels() + RowOffset(y) * 3; }
    const std::uint8_t* PixelRow(int y) const { return Pixels() + RowOffset(y) * 3; }
    const std::uint8_t* TransparencyRow(int y) const;
    // The pixels as the platform sees them (empty view for an empty surface).
    PixelView View();
    ConstPixelView View() const;
    // Distance in bytes between two pixel rows.
    std::ptrdiff_t PixelStride() const { return m_store ? m_store->width * 3 : 0; }

    // Composes source at (x, y), clipped to both surfaces and to clip (given in
    // source coordinates), by the source's rules.
    void Draw(const Surface& source, int x, int y, const std::optional<Rect>& clip = std::nullopt);
    // The same at a fractional position with bilinear filtering; only a source
    // with a transparency plane is drawn. Covers one more column and row than the
    // source when the position has a fraction; clip applies to target pixels
    // relative to the whole-pixel part of the position.
    void DrawSmooth(const Surface& source, double x, double y,
                    const std::optional<Rect>& clip = std::nullopt);
    // Area-averaging resample to the new size, with the same fill colour.
    Surface Scaled(int width, int height) const;

    // Text and shapes with the process-wide drawing style. DrawText and DrawLine
    // take y one greater than the row they land on (y = 1 is row 0).
    void DrawText(std::string_view text, int x, int y);
    Size MeasureText(std::string_view text);
    void DrawLine(int x1, int y1, int x2, int y2);
    // Inclusive corners: outline with the pen, inside with the brush.
    void DrawRect(int left, int top, int right, int bottom);
    // Keeps the realised font across several DrawText and MeasureText calls.
    void BeginText();
    void EndText();

private:
    std::uint8_t* Pixels() { return m_store->bgr.data(); }
    const std::uint8_t* Pixels() const { return m_store->bgr.data(); }
    std::ptrdiff_t RowOffset(int y) const {
        return static_cast<std::ptrdiff_t>(y) * m_store->width + m_store_x;
    }

    std::shared_ptr<PixelStore> m_store;
    int m_store_x = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_has_transparency = false;
    int m_x_offset = 0;
    int m_y_offset = 0;
    int m_fill_colour = WHITE;
    int m_colour_key = NO_COLOR_KEY;
    int m_translucency = 0;
    int m_action = 0;
    int m_target_frame = 0;
    int m_target_sequence = 0;
    int m_text_depth = 0;
};

} // namespace orvela
