#pragma once
// The statistics panel's data set: the numbers read from the field's text and
// their descriptive statistics, each computed when first read and kept until
// the data changes. A statistic the data cannot define reads as nullopt, never
// as a value left from earlier data. No drawing, no text layout, no variables.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace orvela {

// A run of number characters in the data text: [start, end). A run starts at
// "-", "+", "." or a digit and goes on while the characters are digits, "-",
// "+", ".", "e" or "E"; every other character separates runs.
struct NumberRun {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The first run that starts at or after position, or nullopt.
std::optional<NumberRun> NextNumberRun(std::string_view text, std::size_t position);

// The value of a run: the longest prefix that forms a decimal number ("1-2"
// gives 1, "3e5e2" gives 300000, "1e" gives 1), read the same in every locale.
// nullopt when no prefix forms a number ("-", ".", "+-3") or when the value is
// beyond the double range ("1e999"); a value too small for a double reads as
// 0 of its sign ("1e-999").
std::optional<double> NumberRunValue(std::string_view run);

class StatData {
public:
    // The histogram of the data: `bins` bins of equal `width` from `low` to
    // `high`, each with its number of values and its density
    // count / (n · width).
    struct Histogram {
        int bins = 0;
        double low = 0;
        double high = 0;
        double width = 0;
        std::vector<double> densities;
        std::vector<int> counts;
    };

    // The calculator's statistics variables, as the panel sets them.
    static constexpr std::array<const char*, 16> VARIABLE_NAMES = {
        "num", "sum",    "min",    "max",    "range", "mean",     "sigma", "deviation",
        "dev", "lquart", "median", "uquart", "mode",  "skewness", "skew",  "excess"};
    // More values than this are summed in blocks of this size for the mean.
    static constexpr std::size_t MEAN_BLOCK = 10000;
    static constexpr int MAX_BINS = 20;

    // Clears the data and appends the value of every run of the text that
    // gives a number (NumberRunValue); returns the count.
    // E.g. "1, 2; 3" gives 1, 2, 3; "1-2" gives 1; "- 1e999 abc" gives none.
    int ParseDataText(std::string_view text);
    void Clear();
    // Appends a finite value.
    void Append(double value);

    int Count() const { return static_cast<int>(m_values.size()); }
    // The values in the order they were read, or ascending after SortValues.
    const std::vector<double>& Values() const { return m_values; }
    // Puts the values in ascending order; no statistic changes.
    void SortValues();

    // Each read is nullopt when the data cannot define the statistic.
    // n ≥ 1: the sum is mean · n; the mean of more than MEAN_BLOCK values adds
    // up block means, so a sum beyond the double range does not spoil it.
    std::optional<double> Sum() const;
    std::optional<double> Mean() const;
    std::optional<double> Min() const;
    std::optional<double> Max() const;
    std::optional<double> Range() const;
    // The sample standard deviation √(Σd² / (n − 1)), d = x − mean; n ≥ 2.
    std::optional<double> Sigma() const;
    // The mean absolute deviation Σ|d| / n; n ≥ 1.
    std::optional<double> Deviation() const;
    // The adjusted skewness G1 and the sample excess kurtosis G2; n ≥ 4 and
    // the values not all equal.
    std::optional<double> Skewness() const;
    std::optional<double> Excess() const;
    // Of the sorted values x[0..n-1]: x[n/2] for odd n, else the mean of
    // x[n/2 − 1] and x[n/2]; n ≥ 2.
    std::optional<double> Median() const;
    // n > 4. When 4 divides n, the mean of x[n/4 − 1] and x[n/4] (of
    // x[3n/4 − 1] and x[3n/4]); otherwise x[n/4] (x[3n/4], 3n/4 rounded
    // down). E.g. for 1..8: 2.5 and 6.5; for 1..6: 2 and 5.
    std::optional<double> LowerQuartile() const;
    std::optional<double> UpperQuartile() const;
    // The peak of the parabola through the modal bin of the histogram and its
    // neighbours (the first of equal bins); the value itself when all values
    // are equal; n ≥ 2.
    std::optional<double> Mode() const;

    // nullopt when n < 2 or all values are equal. The bin count is
    // HistogramBins(n); the bounds are the extremes widened by 1e-10 of the
    // range, and a value on a bin boundary counts in the lower bin.
    const std::optional<Histogram>& HistogramOf() const;
    // int(1.44 · ln n + 1), made odd, at most MAX_BINS. E.g. 8 gives 3, 100 gives 7.
    static int HistogramBins(int count);

private:
    // Every statistic that one pass over the deviations from the mean gives.
    struct Moments {
        double mean = 0;
        double min = 0;
        double max = 0;
        std::optional<double> sigma;
        double deviation = 0;
        std::optional<double> skewness;
        std::optional<double> excess;
    };
    struct OrderStatistics {
        std::optional<double> median;
        std::optional<double> lower_quartile;
        std::optional<double> upper_quartile;
    };
    struct HistogramAndMode {
        std::optional<Histogram> histogram;
        std::optional<double> mode;
    };

    void MarkStale();
    // Null for an empty data set.
    const Moments* MomentsOf() const;
    double BlockedMean() const;
    const std::vector<double>& Sorted() const;
    const OrderStatistics& OrderStatisticsOf() const;
    const HistogramAndMode& HistogramAndModeOf() const;

    std::vector<double> m_values;
    // The caches: empty means stale. They are filled by const reads.
    mutable std::optional<Moments> m_moments;
    mutable std::vector<double> m_sorted;
    mutable bool m_sorted_fresh = false;
    mutable std::optional<OrderStatistics> m_order;
    mutable std::optional<HistogramAndMode> m_histogram;
};

} // namespace orvela
