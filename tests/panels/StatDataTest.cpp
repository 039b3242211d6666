// The statistics panel's data set: the numbers read from a text, every
// statistic against reference values computed in exact arithmetic, the
// histogram and its mode, statistics the data cannot define, and the blocked
// mean of a large data set.

#include "panels/StatData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace orvela {
namespace {

// Checks StatData against fixed reference values, from parsing a text or appending numbers to the
// statistics and the histogram derived from them. Results are optional and empty where the data
// cannot define them, which the expected values express as NONE. Input order is kept until
// SortValues is called, while any change of the data must replace all earlier results. The
// comparisons of whole result sets go through ExpectStatistics, which hands the members one by one
// to ExpectStatistic.
constexpr std::optional<double> NONE = std::nullopt;

void ExpectStatistic(const char* name, std::optional<double> actual,
                     std::optional<double> expected) {
    SCOPED_TRACE(name);
    // Stops here when only one side has a value, so the dereference below is reached with both
    // present.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        // The tolerance is relative above 1 and absolute below: 1e-12 for 0.375, but about 2e-4
        // for a sum of 200030001.
        EXPECT_NEAR(*actual, *expected, 1e-12 * std::max(1.0, std::abs(*expected)));
    }
}

// The brace lists in the tests fill these members by position, so their order must not change.
// Members left out are empty, which makes {} the expectation that nothing is defined.
struct Statistics {
    std::optional<double> sum, min, max, range, mean, sigma, deviation;
    std::optional<double> lower_quartile, median, upper_quartile, mode, skewness, excess;
};

void ExpectStatistics(const StatData& data, const Statistics& expected) {
    ExpectStatistic("sum", data.Sum(), expected.sum);
    ExpectStatistic("min", data.Min(), expected.min);
    ExpectStatistic("max", data.Max(), expected.max);
    ExpectStatistic("range", data.Range(), expected.range);
    ExpectStatistic("mean", data.Mean(), expected.mean);
    // Sigma divides by n - 1 and so needs two values. The deviation below divides by n and is 0
    // for a single one.
    ExpectStatistic("sigma", data.Sigma(), expected.sigma);
    ExpectStatistic("deviation", data.Deviation(), expected.deviation);
    // Quartiles need at least five values. If n is divisible by 4, two neighbours are averaged:
    // for 1 to 8, x[1] and x[2] give 2.5, and x[5] and x[6] give 6.5. Otherwise the element at n/4
    // or 3n/4, rounded down, is taken.
    ExpectStatistic("lquart", data.LowerQuartile(), expected.lower_quartile);
    ExpectStatistic("median", data.Median(), expected.median);
    ExpectStatistic("uquart", data.UpperQuartile(), expected.upper_quartile);
    // The mode is interpolated inside the first of the tallest bins, by how far it rises above its
    // neighbours. For "2 4 4 4 5 5 7 9" the counts are 4, 2, 2 and the width is 7/3. The first bin
    // rises 4 on the left and 2 on the right, so the mode is 2 + 4/6 * 7/3 = 3.5556.
    ExpectStatistic("mode", data.Mode(), expected.mode);
    // Skewness and excess are the sample-corrected forms and need four values that are not all
    // equal. For the first example the cubed distances add up to 42, and 42 / 2.138^3 * 8 / (7 *
    // 6) = 0.8185.
    ExpectStatistic("skewness", data.Skewness(), expected.skewness);
    ExpectStatistic("excess", data.Excess(), expected.excess);
}

TEST(StatDataTest, ComputesEveryStatisticOfTheExamples) {
    struct Case {
        const char* text;
        int count;
        Statistics expected;
    };
    // sum, min, max, range, mean, sigma, dev, lquart, median, uquart, mode, skew, excess
    const Case cases[] = {
        {"2 4 4 4 5 5 7 9",
         8,
         {40, 2, 9, 7, 5, 2.1380899352993951, 1.5, 4, 4.5, 6, 3.5555555551666667,
          0.81848755335679968, 0.940625}},
        {"1 2 3 4", 4, {10, 1, 4, 3, 2.5, 1.2909944487358056, 1, NONE, 2.5, NONE, 2.5, 0, -1.2}},
        {"1 2 3 4 5 6 7 8",
         8,
         {36, 1, 8, 7, 4.5, 2.4494897427831781, 2, 2.5, 4.5, 6.5, 2.74999999965, 0, -1.2}},
        {"5", 1, {5, 5, 5, 0, 5, NONE, 0, NONE, NONE, NONE, NONE, NONE, NONE}},
        {"1 3", 2, {4, 1, 3, 2, 2, 1.414213562373095, 1, NONE, 2, NONE, 2, NONE, NONE}},
        {"1 2 3",
         3,
         {6, 1, 3, 2, 2, 1, 0.66666666666666667, NONE, 2, NONE, 1.6666666666, NONE, NONE}},
        // Unsorted, n = 7: quartiles x[1] and x[5], 5 = 21/4 rounded down.
        {"9 1 5 3 7 2 8",
         7,
         {35, 1, 9, 8, 5, 3.109126351029605, 2.5714285714285714, 2, 5, 8, 2.59999999952, 0,
          -1.8741973840665874}},
        // n = 6: the upper quartile is x[4] (18/4 rounded down), not x[3].
        {"1 2 3 4 5 6",
         6,
         {21, 1, 6, 5, 3.5, 1.8708286933869707, 1.5, 2, 3.5, 5, 2.6666666665, 0, -1.2}},
        {"-3.5 0.25 1e3 12 -7 0.5",
         6,
         {1002.25, -7, 1000, 1007, 167.04166666666667, 408.11470252450679, 277.65277777777778, -3.5,
          0.375, 12, 160.8333332662, 2.4481408546309614, 5.9948251071142498}},
        // Equal values: no skewness or excess, the mode is the value.
        {"7 7 7 7 7", 5, {35, 7, 7, 0, 7, 0, 0, 7, 7, 7, 7, NONE, NONE}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        StatData data;
        EXPECT_EQ(data.ParseDataText(row.text), row.count);
        EXPECT_EQ(data.Count(), row.count);
        ExpectStatistics(data, row.expected);
    }
}

TEST(StatDataTest, BuildsTheHistogramFromTheSortedValues) {
    struct Case {
        const char* text;
        std::vector<int> counts;
    };
    // In the first row the bins of width 7/3 end near 4.33, 6.67 and 9, so they take 2 4 4 4, then
    // 5 5, then 7 9.
    const Case cases[] = {
        {"2 4 4 4 5 5 7 9", {4, 2, 2}},         {"4 3 2 1", {1, 2, 1}},         {"1 3", {2}},
        {"-3.5 0.25 1e3 12 -7 0.5", {5, 0, 1}}, {"1 2 3 4 5 6 7 8", {3, 2, 3}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        StatData data;
        data.ParseDataText(row.text);
        const std::optional<StatData::Histogram>& histogram = data.HistogramOf();
        ASSERT_TRUE(histogram.has_value());
        EXPECT_EQ(histogram->bins, static_cast<int>(row.counts.size()));
        EXPECT_EQ(histogram->counts, row.counts);
        const double range = *data.Max() - *data.Min();
        // The range is widened by a tiny share at both ends, so the smallest and largest values
        // lie inside the outer bins and not on their edges.
        EXPECT_DOUBLE_EQ(histogram->low, *data.Min() - range * 1e-10);
        EXPECT_DOUBLE_EQ(histogram->high, *data.Max() + range * 1e-10);
        EXPECT_DOUBLE_EQ(histogram->width, (histogram->high - histogram->low) / histogram->bins);
        ASSERT_EQ(histogram->densities.size(), row.counts.size());
        double area = 0;
        for (std::size_t bin = 0; bin < row.counts.size(); ++bin) {
            // A density is the count's share of the data per unit of width, which makes the bars'
            // total area 1.
            EXPECT_DOUBLE_EQ(histogram->densities[bin],
                             row.counts[bin] / (data.Count() * histogram->width));
            area += histogram->densities[bin] * histogram->width;
        }
        EXPECT_NEAR(area, 1.0, 1e-12);
    }
}

// Equal values have a range of zero and would give bins without width.
TEST(StatDataTest, HasNoHistogramForFewerThanTwoOrEqualValues) {
    for (const char* text : {"", "5", "3 3", "0.1 0.1 0.1 0.1"}) {
        SCOPED_TRACE(text);
        StatData data;
        data.ParseDataText(text);
        EXPECT_FALSE(data.HistogramOf().has_value());
    }
}

TEST(StatDataTest, ChoosesAnOddBinCountOfAtMostTwenty) {
    struct Case {
        int count;
        int bins;
    };
    // int(1.44 ln n + 1): 2 → 1, 3 → 2 → 3, 9 → 4 → 5, 100 → 7, 1000 → 10 → 11,
    // 600,000 → 20 → 21 → 20.
    const Case cases[] = {{0, 1},       {1, 1},       {2, 1},       {3, 3},
                          {8, 3},       {9, 5},       {100, 7},     {1000, 11},
                          {100000, 17}, {300000, 19}, {600000, 20}, {2000000000, 20}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.count);
        // The bin count depends on the number of values alone, so two billion can be tested
        // without creating any data.
        EXPECT_EQ(StatData::HistogramBins(row.count), row.bins);
    }
}

TEST(StatDataTest, ReadsOnlyRunsThatGiveAFiniteNumber) {
    // 400 zeros push a number past the double range of about 1.8e308. With an exponent of -395 the
    // same digits mean 1e5, so digits and exponent have to be combined before the range is judged.
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        std::vector<double> values;
    };
    // A run yields at most one number, and what follows it in the run is dropped: "1-2" gives 1
    // and "1.2.3" gives 1.2. Two signs in a row spoil the run, and a sign standing alone does not
    // carry over to the next number. Commas and letters other than a valid exponent separate, so
    // "1,5" is two values and "0x10" gives 0 and 10.
    const Case cases[] = {
        {"1, 2; 3", {1, 2, 3}},
        {"1-2", {1}},
        {"abc", {}},
        {"", {}},
        {"-", {}},
        {"- 5 + .", {5}},
        {"+3 +-3 --3 -+3 -.5", {3, -0.5}},
        {"1e999 2 -1e999", {2}},
        {"1e 1e+ 2E3 3e5e2 e5", {1, 1, 2000, 300000, 5}},
        {".5 5. 1.2.3 1..2", {0.5, 5, 1.2, 1}},
        {"x=4.5y 0x10 inf nan", {4.5, 0, 10}},
        {"1,5\t7\r\n8\n", {1, 5, 7, 8}},
        {"\xe4\xb1 9 \xff", {9}},
        // Beyond the range of a double: too large is skipped, too small is 0.
        {"1" + zeros, {}},
        {"1" + zeros + "e-395", {1e5}},
        {"0." + zeros + "1e800", {}},
        {"0." + zeros + "1e500", {1e99}},
        {"1e-999 0." + zeros + "1", {0, 0}},
        {"1e99999999999999999999 1e-99999999999999999999", {0}},
        {"2.5e-324", {std::numeric_limits<double>::denorm_min()}},
    };
    for (const Case& row : cases) {
        // Shortened because some texts are over 400 characters long.
        SCOPED_TRACE(row.text.substr(0, 40));
        StatData data;
        EXPECT_EQ(data.ParseDataText(row.text), static_cast<int>(row.values.size()));
        EXPECT_EQ(data.Values(), row.values);
    }
    StatData data;
    data.ParseDataText("-1e-999");
    ASSERT_EQ(data.Count(), 1);
    // Negative zero compares equal to zero, so only the sign bit shows that the minus survived the
    // underflow.
    EXPECT_TRUE(std::signbit(data.Values()[0]));
}

TEST(StatDataTest, ReadingNewTextLeavesNoStatisticOfTheEarlierData) {
    StatData data;
    data.ParseDataText("1 2 3 4 5 6 7 8");
    ExpectStatistics(
        data, {36, 1, 8, 7, 4.5, 2.4494897427831781, 2, 2.5, 4.5, 6.5, 2.74999999965, 0, -1.2});
    ASSERT_TRUE(data.HistogramOf().has_value());
    // Going from eight values to three removes the quartiles, skewness and excess, which would
    // show up if results of the first text were kept.
    data.ParseDataText("1 2 3");
    ExpectStatistics(
        data, {6, 1, 3, 2, 2, 1, 0.66666666666666667, NONE, 2, NONE, 1.6666666666, NONE, NONE});
    data.ParseDataText("4 4 4 4");
    ExpectStatistics(data, {16, 4, 4, 0, 4, 0, 0, NONE, 4, NONE, 4, NONE, NONE});
    EXPECT_FALSE(data.HistogramOf().has_value());
    EXPECT_EQ(data.ParseDataText("no numbers"), 0);
    ExpectStatistics(data, {});
    EXPECT_FALSE(data.HistogramOf().has_value());
}

TEST(StatDataTest, EqualValuesHaveThatMeanAndNoSpread) {
    // Summed and divided, 0.1 three times gives 0.10000000000000002 and seven
    // times 0.09999999999999999.
    for (const char* text : {"0.1 0.1 0.1", "0.1 0.1 0.1 0.1 0.1 0.1 0.1"}) {
        SCOPED_TRACE(text);
        StatData data;
        data.ParseDataText(text);
        // Compared exactly and without a tolerance. A mean that was off in its last digit would
        // also leave sigma and the deviation slightly above zero.
        EXPECT_EQ(data.Mean(), 0.1);
        EXPECT_EQ(data.Sigma(), 0.0);
        EXPECT_EQ(data.Deviation(), 0.0);
        EXPECT_EQ(data.Mode(), 0.1);
        EXPECT_EQ(data.Median(), 0.1);
        EXPECT_FALSE(data.Skewness().has_value());
        EXPECT_FALSE(data.Excess().has_value());
    }
}

TEST(StatDataTest, AppendingAndClearingRecomputeWhatWasRead) {
    StatData data;
    data.ParseDataText("3 1 2");
    EXPECT_EQ(data.Mean(), 2.0);
    EXPECT_EQ(data.Median(), 2.0);
    ASSERT_TRUE(data.HistogramOf().has_value());
    // Three values give three bins, and 1, 2 and 3 fall into one each.
    EXPECT_EQ(data.HistogramOf()->counts, (std::vector<int>{1, 1, 1}));
    data.Append(10);
    EXPECT_EQ(data.Count(), 4);
    EXPECT_EQ(data.Mean(), 4.0);
    EXPECT_EQ(data.Max(), 10.0);
    EXPECT_EQ(data.Median(), 2.5);
    // The fourth value is what makes the skewness defined; with three it was empty.
    ASSERT_TRUE(data.Skewness().has_value());
    ASSERT_TRUE(data.HistogramOf().has_value());
    // The range is now 1 to 10 and the bins are 3 wide: 1, 2 and 3 share the first, the middle one
    // is empty, and 10 is in the last.
    EXPECT_EQ(data.HistogramOf()->counts, (std::vector<int>{3, 0, 1}));
    data.Clear();
    EXPECT_EQ(data.Count(), 0);
    ExpectStatistics(data, {});
    EXPECT_FALSE(data.HistogramOf().has_value());
}

TEST(StatDataTest, KeepsTheInputOrderUntilSorted) {
    StatData data;
    data.ParseDataText("3 -1 2 2.5");
    // Median and mode need the values in order. They are asked for before Values is compared, to
    // show that working them out does not rearrange the input.
    const std::optional<double> median = data.Median();
    const std::optional<double> mode = data.Mode();
    EXPECT_EQ(data.Values(), (std::vector<double>{3, -1, 2, 2.5}));
    data.SortValues();
    EXPECT_EQ(data.Values(), (std::vector<double>{-1, 2, 2.5, 3}));
    EXPECT_EQ(data.Median(), median);
    EXPECT_EQ(data.Mode(), mode);
    EXPECT_EQ(data.Mean(), 1.625);
}

// 1 to 20,001 in a shuffled order: two full blocks of 10,000 and one value.
TEST(StatDataTest, TakesTheMeanOfALargeDataSetInBlocks) {
    std::vector<double> values;
    for (int value = 1; value <= 20001; ++value)
        values.push_back(value);
    // The fixed seed makes the order repeatable with a given standard library.
    std::shuffle(values.begin(), values.end(), std::mt19937(14));
    StatData data;
    for (double value : values)
        data.Append(value);
    // The last block holds a single value, so the block means must be weighted by size. Averaged
    // equally, that one value would count for a third.
    ExpectStatistic("mean", data.Mean(), 10001);
    ExpectStatistic("sum", data.Sum(), 200030001);
    ExpectStatistic("sigma", data.Sigma(), 5773.935702794066);
    ExpectStatistic("deviation", data.Deviation(), 5000.249987500625);
    ExpectStatistic("median", data.Median(), 10001);
    // 20001 / 4 rounds down to 5000, and x[5000] of the sorted values 1, 2, 3 and so on is 5001.
    ExpectStatistic("lquart", data.LowerQuartile(), 5001);
    ExpectStatistic("uquart", data.UpperQuartile(), 15001);
    ExpectStatistic("skewness", data.Skewness(), 0);
    ASSERT_TRUE(data.HistogramOf().has_value());
    // 1.44 * ln 20001 + 1 is about 15.26, cut to 15, which is already odd.
    EXPECT_EQ(data.HistogramOf()->bins, 15);
}

// The plain sum of 100,002 values around 1e304 is beyond the double range;
// the sums of blocks of 10,000 are not.
TEST(StatDataTest, BlockedMeanStaysFiniteWhereThePlainSumOverflows) {
    // The full sum would be about 1e309, past the limit of 1.8e308, while a block of 10,000
    // reaches only about 1e308.
    StatData data;
    for (int index = 0; index < 100002; ++index)
        data.Append(index % 2 == 0 ? 0.5e304 : 1.5e304);
    ASSERT_TRUE(data.Mean().has_value());
    EXPECT_NEAR(*data.Mean(), 1e304, 1e292);
    // Half of the values are 0.5e304 and half 1.5e304, so the two middle ones average exactly
    // 1e304.
    EXPECT_EQ(data.Median(), 1e304);
}

} // namespace
} // namespace orvela
