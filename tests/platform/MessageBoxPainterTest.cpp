/*
 * Paints message boxes into a plain memory buffer with real fonts and reads single pixels back.
 * Each test makes a layout, paints it once and then probes points taken from that same layout, so
 * it does not depend on fixed positions. Flat areas are compared with the painter's colour
 * constants. Text is checked by counting the pixels that differ from the background, because glyph
 * shapes depend on the font.
 */
#include "platform/MessageBoxPainter.h"

#include "platform/freetype/FreeTypeFontEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvela {
namespace {

class MessageBoxPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_engine = FreeTypeFontEngine::Create(error);
        // A fatal failure here keeps the test body from running, so the tests may use the fonts
        // without checking them.
        ASSERT_NE(m_engine, nullptr) << error;
        m_text = m_engine->RealiseFont({"Arial", 10, 0});
        m_bold = m_engine->RealiseFont({"Arial", 10, FONT_BOLD});
        m_mark = m_engine->RealiseFont({"Arial", 16, FONT_BOLD});
        ASSERT_TRUE(m_text && m_bold && m_mark);
    }
    MessageBoxLayout Layout(MessageBoxButtons buttons, MessageBoxIcon icon, bool draw_caption) {
        // The measure refers to the font instead of owning it, which works because the fixture
        // holds the fonts. Text and caption are measured with the fonts that later paint them, so
        // the laid-out widths match the drawn ones.
        auto measure = [](const Font& font) {
            return TextMeasure{
                [&font](std::string_view text) { return font.MeasureText(text).width; },
                font.Height()};
        };
        return MessageBoxLayout::Make("Error loading file skins/default/. Please reinstall.",
                                      "Error", buttons, icon, measure(*m_text), measure(*m_bold),
                                      draw_caption, {1024, 768});
    }
    // Paints the box into fresh pixels; the pixel reader for them.
    void Paint(const MessageBoxLayout& layout, int pressed) {
        m_size = layout.WindowSize();
        // Refilled for each paint, so a spot the painter leaves out reads 0x555555 and not a
        // colour from an earlier paint. The cast makes the product a size_t from the first factor
        // on.
        m_pixels.assign(static_cast<std::size_t>(m_size.width) * m_size.height * 3, 0x55);
        MessageBoxPainter(*m_text, *m_bold, *m_mark)
            .Paint({m_pixels.data(), m_size.width, m_size.height, m_size.width * 3}, layout,
                   pressed);
    }
    std::uint32_t Pixel(int x, int y) const {
        // Rows follow each other without padding: in a box 100 wide, the pixel (2,1) begins at
        // byte (100 + 2) * 3 = 306.
        return LoadColour(&m_pixels[(static_cast<std::size_t>(y) * m_size.width + x) * 3]);
    }
    int CountOtherThan(const Rect& area, std::uint32_t colour) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Pixel(x, y) != colour;
        return count;
    }

    std::unique_ptr<FreeTypeFontEngine> m_engine;
    std::unique_ptr<Font> m_text, m_bold, m_mark;
    Size m_size;
    std::vector<std::uint8_t> m_pixels;
};

TEST_F(MessageBoxPainterTest, DrawsTextIconAndTheDefaultButtonFramed) {
    const MessageBoxLayout layout =
        Layout(MessageBoxButtons::OkCancel, MessageBoxIcon::Error, false);
    // -1 means that no button is pressed.
    Paint(layout, -1);
    const MessageBoxLine& line = layout.Lines().front();
    const Rect text_cell = Rect::FromSize(line.origin.x, line.origin.y,
                                          m_text->MeasureText(line.text).width, m_text->Height());
    EXPECT_GT(CountOtherThan(text_cell, MessageBoxPainter::TEXT_AREA_COLOUR), 100);
    // The disc of the icon, beside its mark.
    const Rect& icon = layout.IconBounds();
    // Four pixels from the left edge is within the disc but clear of the mark in its middle. The
    // corner probed next lies outside the round shape and keeps the background colour.
    EXPECT_NE(Pixel(icon.left + 4, (icon.top + icon.bottom) / 2),
              MessageBoxPainter::TEXT_AREA_COLOUR);
    EXPECT_EQ(Pixel(icon.left, icon.top), MessageBoxPainter::TEXT_AREA_COLOUR);

    const Rect& ok = layout.Buttons()[0].bounds;
    const Rect& cancel = layout.Buttons()[1].bounds;
    const int middle = (ok.top + ok.bottom) / 2;
    // The default button has a border two pixels thick, hence two probes. The other button has its
    // own border colour and already shows its face at offset 2.
    EXPECT_EQ(Pixel(ok.left, middle), MessageBoxPainter::DEFAULT_BORDER_COLOUR);
    EXPECT_EQ(Pixel(ok.left + 1, middle), MessageBoxPainter::DEFAULT_BORDER_COLOUR);
    EXPECT_EQ(Pixel(cancel.left, middle), MessageBoxPainter::BUTTON_BORDER_COLOUR);
    EXPECT_EQ(Pixel(cancel.left + 2, middle), MessageBoxPainter::BUTTON_FACE_COLOUR);
    // A one-pixel outline has slightly fewer than 2 * (width + height) pixels, so a higher count
    // cannot come from the outline alone.
    EXPECT_GT(CountOtherThan(cancel, MessageBoxPainter::BUTTON_FACE_COLOUR),
              2 * (cancel.Width() + cancel.Height()))
        << "the label is drawn";
    EXPECT_EQ(Pixel(2, layout.ButtonBand().bottom - 2), MessageBoxPainter::BUTTON_BAND_COLOUR);
    EXPECT_EQ(Pixel(2, 2), MessageBoxPainter::TEXT_AREA_COLOUR) << "no caption band";
}

TEST_F(MessageBoxPainterTest, APressedButtonSinksAndTheCaptionBandIsDrawnWhenLaidOut) {
    const MessageBoxLayout layout = Layout(MessageBoxButtons::YesNo, MessageBoxIcon::None, true);
    // Index 1 presses the second button, so one picture shows both a sunk face and a normal one.
    Paint(layout, 1);
    const Rect& no = layout.Buttons()[1].bounds;
    EXPECT_EQ(Pixel(no.left + 2, no.top + 2), MessageBoxPainter::PRESSED_FACE_COLOUR);
    const Rect& yes = layout.Buttons()[0].bounds;
    // Probed at 3 and not 2, to be clear of the thicker border of the default button.
    EXPECT_EQ(Pixel(yes.left + 3, yes.top + 3), MessageBoxPainter::BUTTON_FACE_COLOUR);

    const Rect& band = layout.CaptionBand();
    EXPECT_EQ(Pixel(1, 1), MessageBoxPainter::CAPTION_BAND_COLOUR);
    EXPECT_GT(CountOtherThan(band, MessageBoxPainter::CAPTION_BAND_COLOUR), 30)
        << "the caption is written in the band";
}

} // namespace
} // namespace orvela
