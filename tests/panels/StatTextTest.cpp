// The statistics panel's texts: values written so that they read back
// exactly, the padding and line breaks of the field, the part of it kept
// between runs, the grid's formats and the statistics as tab-separated text.

#include "panels/StatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace orvela {
namespace {

// The blank stands where a minus sign would, so digits line up under each other. The sign bit
// decides, not a comparison with zero: -0.0 is written "-0" and 0.0 as " 0". The cases also fix
// where the exponent form begins: 0.00001 stays plain while 0.000001 becomes 1e-06. The sum 0.1 +
// 0.2 needs all 17 digits, because "0.3" would read back as a different double.
TEST(StatTextTest, WritesOneValuePerLineWithABlankBeforeNonNegativeValues) {
    struct Case {
        std::vector<double> values;
        std::string text;
    };
    const Case cases[] = {
        {{}, ""},
        {{1.5, -2}, " 1.5\n-2\n"},
        {{0.123456, -1.234567}, " 0.123456\n-1.234567\n"},
        {{1e-9, -1e-9}, " 1e-09\n-1e-09\n"},
        {{100000, 1e16, 0.00001, 0.000001}, " 100000\n 1e+16\n 0.00001\n 1e-06\n"},
        {{0.1 + 0.2}, " 0.30000000000000004\n"},
        {{-0.0, 0.0}, "-0\n 0\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ValuesAsText(row.values), row.text);
    }
}

// Equal as bit patterns, so -0 differs from 0.
void ExpectSameBits(const std::vector<double>& actual, const std::vector<double>& expected) {
    // The assertion leaves this helper when the sizes differ, so the loop can't index past the end
    // of the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(testing::Message() << "value " << index << ": " << expected[index]);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual[index]),
                  std::bit_cast<std::uint64_t>(expected[index]));
    }
}

TEST(StatTextTest, WrittenValuesReadBackExactly) {
    std::vector<double> values = {1e-9,
                                  -1e-300,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  1.0 / 3,
                                  0.1 + 0.2,
                                  3.141592653589793,
                                  123456789012345678.0,
                                  9999999999999998.0,
                                  1e-5,
                                  9.999999999999999e-6,
                                  -0.0};
    // Any finite bit pattern.
    std::mt19937_64 random(14);
    // Random bits reach exponents and mantissas that chosen values would miss. Infinities and
    // NaNs, about one pattern in 2048, are dropped because the text form has to hold finite values
    // only. The fixed seed gives the same values on each run.
    while (values.size() < 2000) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isfinite(value))
            values.push_back(value);
    }
    StatData data;
    data.ParseDataText(ValuesAsText(values));
    ExpectSameBits(data.Values(), values);
}

TEST(StatTextTest, SortedTextKeepsTinyValues) {
    StatData data;
    data.ParseDataText("3\n1e-9\n-2\n0.000001234\n");
    // Sorting is ascending, so -2 comes first and 1e-9 goes before 0.000001234, which is then
    // written as 1.234e-06.
    data.SortValues();
    const std::string text = ValuesAsText(data.Values());
    EXPECT_EQ(text, "-2\n 1e-09\n 1.234e-06\n 3\n");
    StatData again;
    again.ParseDataText(text);
    EXPECT_EQ(again.Values(), data.Values());
}

// A text has one line more than it has line breaks, so padding to 20 lines means bringing the
// breaks up to 19. "1\n2" already has one and gets 18 more. Text with enough lines comes back
// whole, as do the 24 breaks below: padding adds but doesn't cut.
TEST(StatTextTest, PadsTheTextToTheNumberOfLines) {
    struct Case {
        std::string text;
        int lines;
        std::string padded;
    };
    const std::string twenty_five_lines(24, '\n');
    const Case cases[] = {
        {"", 20, std::string(19, '\n')},
        {"1\n2", 20, "1\n2" + std::string(18, '\n')},
        {"1\n", 20, "1\n" + std::string(18, '\n')},
        {std::string(19, '\n'), 20, std::string(19, '\n')},
        {twenty_five_lines, 20, twenty_five_lines},
        {"a\n", 3, "a\n\n"},
        {"abc", 1, "abc"},
        {"abc", 0, "abc"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.text.size() << " characters to " << row.lines);
        EXPECT_EQ(PaddedToLines(row.text, row.lines), row.padded);
    }
    // Without a second argument the text is padded to 20 lines.
    EXPECT_EQ(PaddedToLines("7"), "7" + std::string(19, '\n'));
}

// A number cut in two would read back as a wrong value: "12 345" at 5 would leave "12 34" and
// yield 34. The cut therefore moves back to where the number begins, giving "12 ". A limit of 3
// falls just before the 345 and one of 2 just after the 12, so both stay. Signs and exponents
// belong to the number, so "1e5 2" and "1-2 3" at 2 leave nothing, whereas words may be split
// anywhere.
TEST(StatTextTest, ClipsTheSavedTextBeforeANumberThatTheLimitCuts) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string clipped;
    };
    const Case cases[] = {
        {"12 345", 100, "12 345"},
        {"12 345", 6, "12 345"},
        {"12 345", 5, "12 "},
        {"12 345", 4, "12 "},
        {"12 345", 3, "12 "},
        {"12 345", 2, "12"},
        {"12 345", 1, ""},
        {"123456", 3, ""},
        {"1e5 2", 2, ""},
        {"1-2 3", 2, ""},
        {"mean 5", 2, "me"},
        {"a\r\n12", 2, "a\r"},
        {"", 0, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "'" << row.text << "' at " << row.limit);
        EXPECT_EQ(ClipForSaving(row.text, row.limit), row.clipped);
    }
}

TEST(StatTextTest, SavedTextReadsBackAsTheLeadingValues) {
    std::vector<double> values(3000);
    for (std::size_t index = 0; index < values.size(); ++index)
        values[index] = static_cast<double>(index) * 1.001 - 7;
    const std::string clipped = ClipForSaving(ValuesAsText(values));
    EXPECT_LE(clipped.size(), STAT_SAVED_LIMIT);
    // One written value with its sign, point and line break takes fewer than 30 characters, so
    // this lower bound shows that no more than the number at the limit was given up.
    EXPECT_GT(clipped.size(), STAT_SAVED_LIMIT - 30);
    StatData data;
    const int count = data.ParseDataText(clipped);
    // The parser's count selects the prefix to compare with, so the check holds only if the kept
    // values are the first ones, unbroken and in order.
    EXPECT_EQ(data.Values(), std::vector<double>(values.begin(), values.begin() + count));
}

// A carriage return followed by a line feed is one break, and either of them alone is one too.
// "\r\r\n\n" is thus read as a lone return, a pair and a lone feed: three breaks. The reverse
// order "\n\r" is no pair and gives two.
TEST(StatTextTest, NormalisesLineBreaksToLineFeeds) {
    struct Case {
        const char* text;
        const char* normalised;
    };
    const Case cases[] = {
        {"", ""},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"\r\r\n\n", "\n\n\n"},
        {"\r", "\n"},
        {"x\r\n", "x\n"},
        {"\n\r", "\n\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.normalised);
        EXPECT_EQ(NormalisedLineBreaks(row.text), row.normalised);
    }
}

TEST(StatTextTest, FormatsValuesAndCountsForTheGrids) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2.5, " 2.500000"},
        {-1.2, "-1.200000"},
        {0, " 0.000000"},
        {2.1380899352993951, " 2.138090"},
        {0.81848755335679968, " 0.818488"},
        {1e-9, " 0.000000"},
        {1e20, " 100000000000000000000.000000"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatStatistic(row.value), row.text);
    }
    const std::string huge = FormatStatistic(1e300);
    // One blank, 301 digits before the point, then the point and six decimals: a fixed-size buffer
    // for ordinary values would be too small.
    EXPECT_EQ(huge.size(), 1u + 301 + 7);
    EXPECT_EQ(huge.substr(0, 8), " 1000000");
    EXPECT_EQ(FormatCount(4), " 4");
    EXPECT_EQ(FormatCount(-3), "-3");
    EXPECT_EQ(FormatCount(100000), " 100000");
}

// Each row keeps its name and tab even when it has no value, so the text has fourteen rows for any
// of these inputs. For 1 2 3 4 the squared deviations add up to 5, and sigma is the root of 5 / 3,
// shown to 15 significant digits. The deviation is (1.5 + 0.5 + 0.5 + 1.5) / 4 = 1. Four values
// still leave both quartiles blank.
TEST(StatTextTest, CopiesTheStatisticsAsTabSeparatedRows) {
    struct Case {
        const char* data;
        const char* text;
    };
    const Case cases[] = {
        {"1 2 3 4", "num\t4\nsum\t10\nmin\t1\nmax\t4\nrange\t3\nmean\t2.5\n"
                    "sigma\t1.29099444873581\ndev.\t1\nlquart\t\nmedian\t2.5\nuquart\t\n"
                    "mode\t2.5\nskew\t0\nexcess\t-1.2\n"},
        // Fewer than three values: no row from sigma on.
        {"5", "num\t1\nsum\t5\nmin\t5\nmax\t5\nrange\t0\nmean\t5\nsigma\t\ndev.\t\n"
              "lquart\t\nmedian\t\nuquart\t\nmode\t\nskew\t\nexcess\t\n"},
        {"1 3", "num\t2\nsum\t4\nmin\t1\nmax\t3\nrange\t2\nmean\t2\nsigma\t\ndev.\t\n"
                "lquart\t\nmedian\t\nuquart\t\nmode\t\nskew\t\nexcess\t\n"},
        {"", "num\t0\nsum\t\nmin\t\nmax\t\nrange\t\nmean\t\nsigma\t\ndev.\t\n"
             "lquart\t\nmedian\t\nuquart\t\nmode\t\nskew\t\nexcess\t\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.data);
        StatData data;
        data.ParseDataText(row.data);
        EXPECT_EQ(StatisticsAsTabText(data), row.text);
    }
}

} // namespace
} // namespace orvela
