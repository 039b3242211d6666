/*
 * Checks font settings from two sides: the defaults a FontSpec takes by itself or through its
 * constructor, and the values SkinFont reads from a skin's XML into an existing FontSpec. The skin
 * tests share the global CurrentSkin, which the fixture fills before each test and replaces with
 * an empty skin afterwards.
 */
#include "skin/FontSpec.h"

#include "storage/SkinConfig.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

TEST(FontSpecTest, DefaultsAndValuesStandingForThem) {
    const FontSpec fresh;
    EXPECT_EQ(fresh.face, "Arial");
    EXPECT_EQ(fresh.size, 10);
    EXPECT_EQ(fresh.style, 0);
    EXPECT_EQ(fresh.text_colour, 0x000000);
    EXPECT_EQ(fresh.background_colour, 0xFFFFFF);
    EXPECT_EQ(fresh.charset, FontSpec::DEFAULT_CHARSET);

    // The arguments run text colour, background colour, style, size, face. DEFAULT_COLOR gives
    // black for the text but white for the background, and size 0 becomes 10, while style 2 is
    // kept.
    const FontSpec defaults(FontSpec::DEFAULT_COLOR, FontSpec::DEFAULT_COLOR, 2, 0, "");
    EXPECT_EQ(defaults, (FontSpec{0x000000, 0xFFFFFF, 2, 10, "Arial"}));
    const FontSpec given(0x0000FF, 0x123456, 1, 14, std::string(40, 'x'));
    EXPECT_EQ(given.text_colour, 0x0000FF);
    EXPECT_EQ(given.background_colour, 0x123456);
    EXPECT_EQ(given.size, 14);
    EXPECT_EQ(given.face.size(), 31u) << "face names hold up to 31 characters";
}

class SkinFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CurrentSkin.LoadFromText(R"(<Calculator>
            <Menu><Font ColorText="0x0000FF" ColorBkground="0xFFFFFF" FontName="Courier New"
                        Size="12" Style="BOLD"/></Menu>
            <Lower><Font Style="bold"/></Lower>
            <Italic><Font Style="ITALIC" Size="9"/></Italic>
            <Under><Font Style="UNDERLINE"/></Under>
            <Two><Font Style="BOLD ITALIC"/></Two>
        </Calculator>)"));
    }
    // CurrentSkin outlives the fixture, so its fonts would otherwise still be there for later
    // tests.
    void TearDown() override { CurrentSkin.LoadFromText("<Empty/>"); }
};

TEST_F(SkinFontTest, ReadsEveryFieldButTheCharacterSet) {
    FontSpec font;
    // A marker value: finding 77 afterwards proves that SkinFont leaves the character set alone.
    font.charset = 77;
    SkinFont("Menu/Font", font);
    EXPECT_EQ(font.text_colour, 0x0000FF);
    EXPECT_EQ(font.background_colour, 0xFFFFFF);
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.style, FontSpec::STYLE_BOLD);
    EXPECT_EQ(font.charset, 77);
}

TEST_F(SkinFontTest, StyleWordsAreExactAndSingle) {
    const std::pair<const char*, int> cases[] = {
        {"Menu/Font", FontSpec::STYLE_BOLD},
        {"Lower/Font", 0},
        {"Italic/Font", FontSpec::STYLE_ITALIC},
        {"Under/Font", FontSpec::STYLE_UNDERLINE},
        {"Two/Font", 0},
    };
    for (const auto& [path, style] : cases) {
        SCOPED_TRACE(path);
        FontSpec font;
        // 99 matches no expected style, so a result of 0 shows that an unknown word was written as
        // 0, not skipped.
        font.style = 99;
        SkinFont(path, font);
        EXPECT_EQ(font.style, style);
    }
}

TEST_F(SkinFontTest, MissingNodeGivesEmptyFaceAndZeros) {
    FontSpec font;
    // The zeros overwrite the defaults: size goes from 10 to 0 and the background from white to
    // black. The constructor's replacement of 0 by 10 does not happen here.
    SkinFont("Nowhere/Font", font);
    EXPECT_EQ(font.face, "");
    EXPECT_EQ(font.size, 0);
    EXPECT_EQ(font.text_colour, 0);
    EXPECT_EQ(font.background_colour, 0);
    EXPECT_EQ(font.charset, FontSpec::DEFAULT_CHARSET);
}

} // namespace
} // namespace orvela
