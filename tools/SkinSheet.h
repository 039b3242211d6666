#pragma once
// A contact sheet of a skin: every picture its configuration names, every frame
// of every sequence, on a checkerboard that shows the transparency, each row
// labelled with its node and file. For reviewing the art.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class Font;

class SkinSheet {
public:
    static constexpr int WIDTH = 1100;
    static constexpr int MARGIN = 8;
    static constexpr int GAP = 6;

    // Lays out the pictures of the skin folder whose node path starts with
    // "Calculator/" + prefix (all when empty). Pictures that do not load are
    // listed with their error instead.
    bool Build(const std::string& folder, std::string_view prefix, std::string_view picture_key,
               const Font& font);
    int Height() const { return m_height; }
    // Blue, green, red rows of WIDTH pixels, the top row first.
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    int PictureCount() const { return m_pictures; }
    // Each picture pixel becomes a square of this many pixels (1 to 8).
    void SetScale(int scale) { m_scale = scale < 1 ? 1 : (scale > 8 ? 8 : scale); }

private:
    void EnsureHeight(int height);
    void Label(const Font& font, int x, int y, std::string_view text, std::uint32_t colour);

    std::vector<std::uint8_t> m_pixels;
    int m_height = 0;
    int m_pictures = 0;
    int m_scale = 2;
};

} // namespace orvela
