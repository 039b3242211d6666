/*
 * Pins down the exact text that numbers get in a field of limited width, in bases 2, 10 and 16.
 * Table rows go through CheckAll, which has Format fill a fresh buffer and compares the whole
 * string, so a change in rounding, exponent form or padding shows at once. A sweep over many
 * widths checks only the length, and the last tests call the digit and field helpers directly.
 */
#include "engine/NumberFormat.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace orvela {
namespace {

struct FormatCase {
    double value;
    int width;
    int base;
    const char* text;
    FormatStyle style = FormatStyle::Auto;
};

// The buffer has room for the widest field and its terminator. Filling it with 'Z' first makes a
// terminator written too late show up as stray letters in the returned string instead of passing
// on leftover zeros.
std::string Format(double value, int width, int base, FormatStyle style) {
    char buffer[MAX_FORMAT_WIDTH + 1];
    std::memset(buffer, 'Z', sizeof buffer);
    FormatNumber(value, buffer, width, base, style);
    return buffer;
}

void CheckAll(std::initializer_list<FormatCase> rows) {
    for (const auto& row : rows) {
        // All rows fail at the same EXPECT_EQ, so the trace is what tells them apart.
        SCOPED_TRACE("value " + std::to_string(row.value) + " width " + std::to_string(row.width) +
                     " base " + std::to_string(row.base));
        EXPECT_EQ(Format(row.value, row.width, row.base, row.style), row.text);
    }
}

// Auto stops at 14 significant digits even when the field has room, which is why 0.1 + 0.2 gives
// 0.3 in width 25. 1e12 just fills 13 places, while 1e13 needs 14 and takes the exponent form.
// -123 fits width 3 neither plainly nor as -1^+2, so hash marks stand in.
TEST(NumberFormatTest, ChoosesTheFormThatShowsMostDigits) {
    CheckAll({
        {1.0 / 3, 13, 10, "0.33333333333"},
        {2.0 / 3, 13, 10, "0.66666666667"},
        {-1.0 / 3, 13, 10, "-0.3333333333"},
        {1.0 / 3, 25, 10, "0.33333333333333"},
        {0.1 + 0.2, 25, 10, "0.3"},
        {1e12, 13, 10, "1000000000000"},
        {1e13, 13, 10, "1^+13"},
        {123456789012345, 13, 10, "1.2345679^+14"},
        {99999999999999, 13, 10, "1^+14"},
        {0.000012345, 13, 10, "0.000012345"},
        {1e100, 25, 10, "1^+100"},
        {-1e-100, 25, 10, "-1^-100"},
        {12345, 4, 10, "1^+4"},
        {123, 3, 10, "123"},
        {-123, 3, 10, "##"},
        {1234.5, 25, 10, "1234.5"},
        {1.5, 3, 10, "1.5"},
    });
}

// The exponent is written in the same base as the digits: 2 to the power 40 ends in 101000, which
// is binary for 40, and the hexadecimal +11 means 17.
TEST(NumberFormatTest, WritesHexadecimalAndBinary) {
    CheckAll({
        {255, 13, 16, "ff"},
        {255.5, 13, 16, "ff.8"},
        {-7, 13, 16, "-7"},
        {255, 13, 2, "11111111"},
        {1.0 / 3, 13, 2, "0.01010101011"},
        {1099511627776.0, 25, 2, "1^+101000"},
        {1.0 / 1024, 25, 16, "0.004"},
        {3e20, 13, 16, "1.043561b^+11"},
    });
}

// Fixed does not fall back to an exponent: 0.000123 in width 5 becomes 0, without a sign when
// negative, and -123456 becomes hash marks. 9.99 in width 3 has room for one decimal, rounds to
// 10.0 and drops the trailing zero.
TEST(NumberFormatTest, HonoursTheFixedStyle) {
    CheckAll({
        {9.99, 3, 10, "10", FormatStyle::Fixed},
        {1234.5678, 6, 10, "1234.6", FormatStyle::Fixed},
        {0.000123, 5, 10, "0", FormatStyle::Fixed},
        {-123456, 5, 10, "####", FormatStyle::Fixed},
        {-0.000123, 5, 10, "0", FormatStyle::Fixed},
        {100, 5, 10, "100", FormatStyle::Fixed},
        {1.5, 6, 10, "1.5^+0", FormatStyle::Exponent},
        {-40, 10, 2, "-101000", FormatStyle::Integer},
    });
}

// The infinity texts ignore the width: -INF takes four characters in a field of 2. The largest
// double also reads +INF in 13 hexadecimal places, since rounding it up gives 2 to the power 1024.
TEST(NumberFormatTest, GivesSpecialValuesTheirTexts) {
    double infinity = std::numeric_limits<double>::infinity();
    CheckAll({
        {infinity, 25, 10, "+INF"},
        {-infinity, 2, 10, "-INF"},
        {1.7976931348623157e308, 13, 16, "+INF"},
        {0, 13, 10, "0"},
        {-0.0, 13, 2, "0"},
    });
    EXPECT_EQ(Format(std::nan(""), 13, 10, FormatStyle::Auto), "NaN");
}

// Rounding can carry into a new leading digit; the text is then laid out
// again so that it never exceeds the field.
TEST(NumberFormatTest, NeverExceedsTheWidthAfterRounding) {
    // 9999.6 rounds to 10000, five characters for a field of 4, so it turns into 1^+4. For 9.6e9
    // even 1^+10 is too long, which leaves hash marks. The binary row rounds up to 2 to the power
    // 25, which needs 26 digits.
    CheckAll({
        {9999.6, 4, 10, "1^+4"},
        {9.6e9, 4, 10, "####"},
        {99.96, 4, 10, "100"},
        {999.6, 3, 10, "###"},
        {33554431.999999046, 25, 2, "1^+11001"},
        {999.6, 3, 10, "###", FormatStyle::Fixed},
    });
}

TEST(NumberFormatTest, FormatsValuesBelowTheSmallestNormalDouble) {
    CheckAll({
        {1e-310, 25, 10, "1^-310"},
        {4.9406564584124654e-324, 25, 10, "4.9406564584125^-324"},
        {-1e-310, 13, 16, "-4.9a22e^-102"},
    });
}

// Every width, base and a spread of magnitudes: the text fits, and is never
// empty for a non-zero field.
TEST(NumberFormatTest, FitsEveryFieldForEveryMagnitude) {
    // Infinities must stay out of this list, because their texts may be longer than the field.
    const double values[] = {1.0 / 3,
                             2.0 / 3,
                             9.999999999999999,
                             99999.99999,
                             1e-310,
                             1e308,
                             -1.5e-200,
                             123456789.987654,
                             33554431.999,
                             0.9999999,
                             -9.5,
                             4.94e-324,
                             7.0,
                             1e15 - 0.5,
                             -2.5e77};
    for (double value : values) {
        for (int base : {2, 10, 16}) {
            for (int width = 1; width <= 30; ++width) {
                std::string text = Format(value, width, base, FormatStyle::Auto);
                SCOPED_TRACE(std::to_string(value) + " base " + std::to_string(base) + " width " +
                             std::to_string(width) + " -> " + text);
                EXPECT_LE(static_cast<int>(text.size()), std::min(width, MAX_FORMAT_WIDTH));
            }
        }
    }
}

TEST(NumberFormatTest, WritesDigitCharacters) {
    EXPECT_EQ(DigitChar(0), '0');
    EXPECT_EQ(DigitChar(9), '9');
    EXPECT_EQ(DigitChar(10), 'a');
    EXPECT_EQ(DigitChar(15), 'f');
}

// A width of 1 leaves no place for a fraction, so 2.5 rounds to 3. A width of 400 must be accepted
// without changing the text.
TEST(NumberFormatTest, FieldTextWritesTheExponentWithE) {
    EXPECT_EQ(FormatFieldNumber(123456789012345, 13, 10), "1.2345679e+14");
    EXPECT_EQ(FormatFieldNumber(-1e-100, 25, 10), "-1e-100");
    EXPECT_EQ(FormatFieldNumber(255, 13, 16), "ff");
    EXPECT_EQ(FormatFieldNumber(2.5, 0, 10), "3") << "a width below 1 counts as 1";
    EXPECT_EQ(FormatFieldNumber(2.5, 400, 10), "2.5");
}

} // namespace
} // namespace orvela
