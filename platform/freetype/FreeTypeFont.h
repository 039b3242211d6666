#pragma once
// A realised font of the FreeType engine: a shared face plus the underline
// flag. Measures with the glyph advances and draws with an opaque background.

#include "platform/Font.h"
#include "platform/freetype/FreeTypeFace.h"

#include <memory>

namespace orvela {

class FreeTypeFont final : public Font {
public:
    FreeTypeFont(std::shared_ptr<FreeTypeFace> face, bool underline)
        : m_face(std::move(face)), m_underline(underline) {}

    int CharacterHeight() const override { return m_face->PixelSize(); }
    int Height() const override { return m_face->Height(); }
    int Ascent() const override { return m_face->Ascent(); }
    std::string FamilyName() const override { return m_face->FamilyName(); }
    Size MeasureText(std::string_view latin1) const override;
    void DrawText(PixelView target, int x, int y, std::string_view latin1,
                  std::uint32_t text_colour, std::uint32_t background_colour) const override;

private:
    std::shared_ptr<FreeTypeFace> m_face;
    bool m_underline;
};

} // namespace orvela
