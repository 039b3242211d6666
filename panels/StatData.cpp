#include "panels/StatData.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <numeric>

namespace orvela {

namespace {

// Values are widened by this part of their range at both ends of the
// histogram, so that the extremes lie inside its bins.
constexpr double HISTOGRAM_MARGIN = 1e-10;
// A cap on decimal exponents while judging an out-of-range number; far beyond
// any double and far below overflow of the arithmetic.
constexpr long long EXPONENT_CAP = 1'000'000'000;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool StartsNumber(char character) {
    return IsDigit(character) || character == '-' || character == '+' || character == '.';
}

bool ContinuesNumber(char character) {
    return StartsNumber(character) || character == 'e' || character == 'E';
}

// The decimal exponent of a number as written after its "e" or "E" (0 with
// none), capped at ±EXPONENT_CAP.
long long WrittenExponent(std::string_view number) {
    const std::size_t mark = number.find_first_of("eE");
    if (mark == std::string_view::npos)
        return 0;
    std::string_view digits = number.substr(mark + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    long long exponent = 0;
    for (char digit : digits)
        exponent = std::min(exponent * 10 + (digit - '0'), EXPONENT_CAP);
    return negative ? -exponent : exponent;
}

// Whether an unsigned decimal number beyond the double range is at least 1
// (it overflows) rather than below 1 (it underflows). E.g. "120e-2": the first
// significant digit is the 1 of 1.2 · 10^(3 − 2 − 1), at least 1.
bool IsAtLeastOne(std::string_view number) {
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const std::size_t first_significant = mantissa.find_first_of("123456789");
    if (first_significant == std::string_view::npos)
        return false;
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The number of places the first significant digit stands left of the
    // point (negative when right of it): the value lies in [10^(p-1), 10^p).
    const long long places = first_significant < point
                                 ? static_cast<long long>(point - first_significant)
                                 : -static_cast<long long>(first_significant - point - 1);
    return places + WrittenExponent(number) > 0;
}

} // namespace

std::optional<NumberRun> NextNumberRun(std::string_view text, std::size_t position) {
    while (position < text.size() && !StartsNumber(text[position]))
        ++position;
    if (position >= text.size())
        return std::nullopt;
    NumberRun run{position, position + 1};
    while (run.end < text.size() && ContinuesNumber(text[run.end]))
        ++run.end;
    return run;
}

std::optional<double> NumberRunValue(std::string_view run) {
    bool negative = false;
    if (!run.empty() && (run.front() == '-' || run.front() == '+')) {
        negative = run.front() == '-';
        run.remove_prefix(1);
    }
    // A second sign makes no number ("+-3", "--3").
    if (run.empty() || run.front() == '-' || run.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::general);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (IsAtLeastOne(run.substr(0, static_cast<std::size_t>(end - run.data()))))
            return std::nullopt;
        value = 0;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// --- The data ---------------------------------------------------------------

int StatData::ParseDataText(std::string_view text) {
    Clear();
    std::size_t position = 0;
    while (const std::optional<NumberRun> run = NextNumberRun(text, position)) {
        if (const std::optional<double> value =
                NumberRunValue(text.substr(run->start, run->end - run->start)))
            m_values.push_back(*value);
        position = run->end;
    }
    return Count();
}

void StatData::Clear() {
    m_values.clear();
    MarkStale();
}

void StatData::Append(double value) {
    assert(std::isfinite(value));
    m_values.push_back(value);
    MarkStale();
}

void StatData::SortValues() {
    m_values = Sorted();
}

void StatData::MarkStale() {
    m_moments.reset();
    m_sorted_fresh = false;
    m_order.reset();
    m_histogram.reset();
}

// --- Moments ----------------------------------------------------------------

std::optional<double> StatData::Sum() const {
    if (const Moments* moments = MomentsOf())
        return moments->mean * static_cast<double>(m_values.size());
    return std::nullopt;
}

std::optional<double> StatData::Mean() const {
    if (const Moments* moments = MomentsOf())
        return moments->mean;
    return std::nullopt;
}

std::optional<double> StatData::Min() const {
    if (const Moments* moments = MomentsOf())
        return moments->min;
    return std::nullopt;
}

std::optional<double> StatData::Max() const {
    if (const Moments* moments = MomentsOf())
        return moments->max;
    return std::nullopt;
}

std::optional<double> StatData::Range() const {
    if (const Moments* moments = MomentsOf())
        return moments->max - moments->min;
    return std::nullopt;
}

std::optional<double> StatData::Sigma() const {
    const Moments* moments = MomentsOf();
    return moments ? moments->sigma : std::nullopt;
}

std::optional<double> StatData::Deviation() const {
    if (const Moments* moments = MomentsOf())
        return moments->deviation;
    return std::nullopt;
}

std::optional<double> StatData::Skewness() const {
    const Moments* moments = MomentsOf();
    return moments ? moments->skewness : std::nullopt;
}

std::optional<double> StatData::Excess() const {
    const Moments* moments = MomentsOf();
    return moments ? moments->excess : std::nullopt;
}

// E.g. for 25,000 values: A is the sum of the two block means and S the sum of
// the last 5,000 values; mean = A · 10,000/n + S/n.
double StatData::BlockedMean() const {
    const std::size_t count = m_values.size();
    const auto first = m_values.begin();
    if (count <= MEAN_BLOCK)
        return std::accumulate(first, m_values.end(), 0.0) / static_cast<double>(count);
    double block_means = 0;
    std::size_t start = 0;
    for (; start + MEAN_BLOCK <= count; start += MEAN_BLOCK) {
        const auto block = first + static_cast<std::ptrdiff_t>(start);
        block_means += std::accumulate(block, block + MEAN_BLOCK, 0.0) / MEAN_BLOCK;
    }
    const double rest =
        std::accumulate(first + static_cast<std::ptrdiff_t>(start), m_values.end(), 0.0);
    // A · (10,000/n) rather than (A · 10,000)/n, which would overflow with the plain sum.
    return block_means * (static_cast<double>(MEAN_BLOCK) / static_cast<double>(count)) +
           rest / static_cast<double>(count);
}

const StatData::Moments* StatData::MomentsOf() const {
    if (m_values.empty())
        return nullptr;
    if (m_moments)
        return &*m_moments;
    Moments moments;
    const auto [min, max] = std::minmax_element(m_values.begin(), m_values.end());
    moments.min = *min;
    moments.max = *max;
    // Rounding may put the mean of equal values beside them (0.1 three times
    // sums to 0.30000000000000004); the mean never lies outside the values.
    moments.mean = std::clamp(BlockedMean(), moments.min, moments.max);
    double squares = 0;
    double cubes = 0;
    double fourth_powers = 0;
    double absolutes = 0;
    for (double value : m_values) {
        const double deviation = value - moments.mean;
        const double square = deviation * deviation;
        squares += square;
        cubes += square * deviation;
        fourth_powers += square * square;
        absolutes += std::abs(deviation);
    }
    const double n = static_cast<double>(m_values.size());
    moments.deviation = absolutes / n;
    const double variance = m_values.size() >= 2 ? squares / (n - 1) : 0.0;
    if (m_values.size() >= 2)
        moments.sigma = std::sqrt(variance);
    if (m_values.size() >= 4 && moments.min != moments.max && variance > 0) {
        const double m2 = squares / n;
        const double m3 = cubes / n;
        const double m4 = fourth_powers / n;
        moments.skewness = (n * n * m3 / ((n - 1) * (n - 2))) / (variance * std::sqrt(variance));
        moments.excess = (n * n - 1) * (m4 / (m2 * m2) - 3 + 6 / (n + 1)) / ((n - 2) * (n - 3));
    }
    m_moments = moments;
    return &*m_moments;
}

// --- Order statistics -------------------------------------------------------

std::optional<double> StatData::Median() const {
    return OrderStatisticsOf().median;
}

std::optional<double> StatData::LowerQuartile() const {
    return OrderStatisticsOf().lower_quartile;
}

std::optional<double> StatData::UpperQuartile() const {
    return OrderStatisticsOf().upper_quartile;
}

const std::vector<double>& StatData::Sorted() const {
    if (!m_sorted_fresh) {
        m_sorted = m_values;
        std::sort(m_sorted.begin(), m_sorted.end());
        m_sorted_fresh = true;
    }
    return m_sorted;
}

// E.g. for 7 values: median x[3], quartiles x[1] and x[5] (21/4 rounded down).
const StatData::OrderStatistics& StatData::OrderStatisticsOf() const {
    if (m_order)
        return *m_order;
    OrderStatistics order;
    const std::vector<double>& sorted = Sorted();
    const std::size_t count = sorted.size();
    if (count >= 2) {
        order.median = count % 2 == 1 ? sorted[count / 2]
                                      : std::midpoint(sorted[count / 2 - 1], sorted[count / 2]);
    }
    if (count > 4) {
        const std::size_t lower = count / 4;
        const std::size_t upper = 3 * count / 4;
        if (count % 4 == 0) {
            order.lower_quartile = std::midpoint(sorted[lower - 1], sorted[lower]);
            order.upper_quartile = std::midpoint(sorted[upper - 1], sorted[upper]);
        } else {
            order.lower_quartile = sorted[lower];
            order.upper_quartile = sorted[upper];
        }
    }
    m_order = order;
    return *m_order;
}

// --- Histogram and mode -----------------------------------------------------

std::optional<double> StatData::Mode() const {
    return HistogramAndModeOf().mode;
}

const std::optional<StatData::Histogram>& StatData::HistogramOf() const {
    return HistogramAndModeOf().histogram;
}

int StatData::HistogramBins(int count) {
    if (count < 1)
        return 1;
    int bins = static_cast<int>(1.44 * std::log(static_cast<double>(count)) + 1);
    if (bins % 2 == 0)
        ++bins;
    return std::min(bins, MAX_BINS);
}

namespace {

// The values must be sorted and not all equal.
StatData::Histogram BuiltHistogram(const std::vector<double>& sorted) {
    StatData::Histogram histogram;
    histogram.bins = StatData::HistogramBins(static_cast<int>(sorted.size()));
    const double range = sorted.back() - sorted.front();
    histogram.low = sorted.front() - range * HISTOGRAM_MARGIN;
    histogram.high = sorted.back() + range * HISTOGRAM_MARGIN;
    histogram.width = (histogram.high - histogram.low) / histogram.bins;
    histogram.counts.assign(static_cast<std::size_t>(histogram.bins), 0);
    // The values ascend, so the bin only moves up; one on a boundary stays below it.
    int bin = 0;
    for (double value : sorted) {
        while (bin < histogram.bins - 1 && value > histogram.low + (bin + 1) * histogram.width)
            ++bin;
        ++histogram.counts[static_cast<std::size_t>(bin)];
    }
    const double scale = static_cast<double>(sorted.size()) * histogram.width;
    for (int count : histogram.counts)
        histogram.densities.push_back(count / scale);
    return histogram;
}

// The peak of the parabola through the modal bin m and its neighbours:
// low + m·w + w·(f(m) − f(m−1)) / (2·f(m) − f(m−1) − f(m+1)). The first
// modal bin is above its left neighbour, so the divisor is positive.
double ModeOf(const StatData::Histogram& histogram) {
    const std::vector<double>& density = histogram.densities;
    const std::size_t modal = static_cast<std::size_t>(
        std::max_element(density.begin(), density.end()) - density.begin());
    const double below = modal > 0 ? density[modal - 1] : 0.0;
    const double above = modal + 1 < density.size() ? density[modal + 1] : 0.0;
    const double peak = density[modal];
    return histogram.low + static_cast<double>(modal) * histogram.width +
           histogram.width * (peak - below) / (2 * peak - below - above);
}

} // namespace

const StatData::HistogramAndMode& StatData::HistogramAndModeOf() const {
    if (m_histogram)
        return *m_histogram;
    HistogramAndMode result;
    if (m_values.size() >= 2) {
        const std::vector<double>& sorted = Sorted();
        if (sorted.front() == sorted.back()) {
            result.mode = sorted.front();
        } else {
            result.histogram = BuiltHistogram(sorted);
            result.mode = ModeOf(*result.histogram);
        }
    }
    m_histogram = std::move(result);
    return *m_histogram;
}

} // namespace orvela
