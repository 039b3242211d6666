/*
 * Checks how positions and pictures are read from skin nodes: coordinates anchored to a window
 * corner, text that is not a number, and what happens when a picture is missing. A test first
 * loads a small configuration into the current skin, which the lookup functions then read by path,
 * so the configuration has to be set before the lookup. The last test covers the number parser
 * alone and needs no skin.
 */
#include "toolkit/SkinElement.h"

#include "skin/SpriteStage.h"
#include "tests/toolkit/TestSkin.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::SolidFrame;
using testing::TestSkin;

class SkinElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        skin.AddPicture("dot.clp", {SolidFrame{4, 3, 0x112233}});
        // Anchoring adds this size: -20 from the right is 320 - 20 = 300, and -15 from the bottom
        // is 100 - 15 = 85.
        window.SetSize(320, 100);
    }
    TestSkin skin;
    SpriteStage window;
};

TEST_F(SkinElementTest, AnchorsCoordinatesToTheNamedCorner) {
    struct Case {
        const char* anchor;
        int x, y;
    };
    // Anchor names are matched with their case, so "bottom_right" acts like no anchor and leaves
    // the values as written.
    const Case cases[] = {
        {"BOTTOM_RIGHT", 300, 85}, {"TOP_RIGHT", 300, -15},    {"BOTTOM_LEFT", -20, 85},
        {"TOP_LEFT", -20, -15},    {"bottom_right", -20, -15}, {"", -20, -15},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.anchor);
        ASSERT_TRUE(skin.SetConfig(std::string("<W><E ClpFileName=\"dot.clp\" BeginCoordinate=\"") +
                                   row.anchor + "\" x=\"-20\" y=\"-15\" z=\"7\"/></W>"));
        auto element = SkinElement("W/E", &window, false);
        // Stops here on null, as the lines below read through the pointer.
        ASSERT_TRUE(element);
        EXPECT_EQ(element->X(), row.x);
        EXPECT_EQ(element->Y(), row.y);
        EXPECT_EQ(element->Z(), 7) << "z is never anchored";
        EXPECT_EQ(element->Width(), 4);
    }
}

TEST_F(SkinElementTest, WithoutWindowCoordinatesStayUnanchored) {
    ASSERT_TRUE(skin.SetConfig("<W><E ClpFileName=\"dot.clp\" BeginCoordinate=\"BOTTOM_RIGHT\" "
                               "x=\"-20\" y=\"-15\"/></W>"));
    // With no window there is no size to add, so even BOTTOM_RIGHT leaves the offsets alone.
    auto element = SkinElement("W/E", nullptr, false);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->X(), -20);
    EXPECT_EQ(element->Y(), -15);
}

TEST_F(SkinElementTest, CoordinatesThatAreNotNumbersCountAsZeroThenAnchor) {
    ASSERT_TRUE(skin.SetConfig("<W><E BeginCoordinate=\"BOTTOM_RIGHT\" x=\"abc\" y=\"12px\" "
                               "z=\" -3\"/></W>"));
    EXPECT_EQ(SkinCoord("W/E", "x", &window), 320);
    // Parsing stops at the first character that is no digit, so "12px" gives 12, and the window
    // height of 100 makes it 112.
    EXPECT_EQ(SkinCoord("W/E", "y", &window), 112);
    EXPECT_EQ(SkinCoord("W/E", "z", &window), -3);
    // A missing node has no anchor either, so the result is plain 0 and not 320.
    EXPECT_EQ(SkinCoord("W/Missing", "x", &window), 0);
    EXPECT_EQ(SkinCoord("W/E", "x", &window, std::string_view("TOP_LEFT")), 0)
        << "a given anchor overrides the node's";
}

TEST_F(SkinElementTest, MissingPictureIsNullWhenNotFatal) {
    ASSERT_TRUE(skin.SetConfig("<W><E ClpFileName=\"missing.clp\"/><F x=\"1\"/></W>"));
    EXPECT_FALSE(SkinElement("W/E", &window, false));
    EXPECT_FALSE(SkinElement("W/F", &window, false)) << "no ClpFileName names the folder itself";
    // Replaces the global skin with an empty one. It comes last because the checks above need the
    // configuration.
    CurrentSkin = SkinConfig();
    EXPECT_FALSE(SkinElement("W/E", &window, false)) << "no skin loaded";
}

TEST_F(SkinElementTest, MissingFatalPictureEndsTheProgramWith255) {
    ASSERT_TRUE(skin.SetConfig("<W><E ClpFileName=\"missing.clp\"/></W>"));
    // The call runs in a child process, so its exit does not end the test run. The message is a
    // regular expression, hence the escaped dots.
    EXPECT_EXIT(SkinElement("W/E", &window, true), ::testing::ExitedWithCode(255),
                "Error loading file skins/test/missing\\.clp\\. Please reinstall\\.");
    EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

TEST(ParseDecimalTest, ReadsSignedDecimalPrefix) {
    EXPECT_EQ(ParseDecimal("42"), 42);
    EXPECT_EQ(ParseDecimal(" -7"), -7);
    EXPECT_EQ(ParseDecimal("+5x"), 5);
    // No hexadecimal: reading stops at the x, after the 0.
    EXPECT_EQ(ParseDecimal("0x10"), 0);
    EXPECT_EQ(ParseDecimal(""), 0);
    // Values outside the range of int stop at its limits instead of wrapping.
    EXPECT_EQ(ParseDecimal("99999999999"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    EXPECT_EQ(ParseDecimal("-99999999999"), -2147483647 - 1);
}

} // namespace
} // namespace orvela
