#pragma once
// The font record of the skin: colours, style bits, character set, size in points
// and face name, copied by value. SkinFont fills one from a skin node; realising
// it for drawing is the drawing style's business.

#include <string>
#include <string_view>

namespace orvela {

struct FontSpec {
    static constexpr int STYLE_BOLD = 1;
    static constexpr int STYLE_ITALIC = 2;
    static constexpr int STYLE_UNDERLINE = 4;
    // The platform's default character set; kept only to be handed back.
    static constexpr int DEFAULT_CHARSET = 1;
    // Stands for the default colour when a record is made from values.
    static constexpr int DEFAULT_COLOR = 0x1000000;
    static constexpr int DEFAULT_SIZE = 10;
    static constexpr std::size_t MAX_FACE_LENGTH = 31;

    int text_colour = 0x000000;
    int background_colour = 0xFFFFFF;
    int style = 0;
    int charset = DEFAULT_CHARSET;
    int size = DEFAULT_SIZE;
    std::string face = "Arial";

    FontSpec() = default;
    // DEFAULT_COLOR gives black text or a white background, size 0 gives 10 and an
    // empty face "Arial"; the face is cut to 31 characters.
    FontSpec(int text_colour_, int background_colour_, int style_, int size_,
             std::string_view face_);

    void SetFace(std::string_view name) { face = std::string(name.substr(0, MAX_FACE_LENGTH)); }

    bool operator==(const FontSpec&) const = default;
};

// Fills the record from the skin node "Calculator/" + path; every field but the
// character set is overwritten, so a missing node gives an empty face, size 0
// and both colours 0.
void SkinFont(std::string_view path, FontSpec& font);

} // namespace orvela
