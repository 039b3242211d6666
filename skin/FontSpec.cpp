/*
 * Builds font records from explicit values or from a skin node; only the constructor replaces
 * default markers, while SkinFont stores what it reads.
 */
#include "skin/FontSpec.h"

#include "storage/SkinConfig.h"

namespace orvela {

FontSpec::FontSpec(int text_colour_, int background_colour_, int style_, int size_,
                   std::string_view face_)
    : text_colour(text_colour_ == DEFAULT_COLOR ? 0x000000 : text_colour_),
      background_colour(background_colour_ == DEFAULT_COLOR ? 0xFFFFFF : background_colour_),
      style(style_), size(size_ == 0 ? DEFAULT_SIZE : size_) {
    SetFace(face_.empty() ? std::string_view("Arial") : face_);
}

void SkinFont(std::string_view path, FontSpec& font) {
    font.text_colour = SkinInt(path, "ColorText", 0);
    font.background_colour = SkinInt(path, "ColorBkground", 0);
    font.SetFace(SkinString(path, "FontName", ""));
    font.size = SkinInt(path, "Size", 0);
    const std::string style = SkinString(path, "Style", "");
    // The match is exact and yields a single style: "bold" or a combination gives 0.
    if (style == "BOLD")
        font.style = FontSpec::STYLE_BOLD;
    else if (style == "ITALIC")
        font.style = FontSpec::STYLE_ITALIC;
    else if (style == "UNDERLINE")
        font.style = FontSpec::STYLE_UNDERLINE;
    else
        font.style = 0;
}

} // namespace orvela
