/*
 * Writes values and statistics as text and trims or pads the text of a field. ValuesAsText puts
 * each value through ExactNumberText, whose digits read back as the same double, while the grid
 * and tab-separated formats go through Printed, which rounds to a printf format. StatisticRows
 * decides which cells are empty, and StatisticsAsTabText only writes those rows out. The functions
 * keep no state of their own, but reading a StatData may fill its caches.
 */
#include "panels/StatText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvela {

namespace {

// Below this size a value is written with a plain decimal point.
constexpr double SMALLEST_PLAIN = 1e-5;
// From this size on a value is written in scientific notation.
constexpr double LARGEST_PLAIN = 1e16;

// printf of one number into a string of the length it needs.
template <typename Number> std::string Printed(const char* format, Number value) {
    // The first call only measures, since a null buffer of size 0 makes snprintf return the length
    // without the ending NUL. The string is made one longer for that NUL, then shortened again.
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

std::string ExactNumberText(double value) {
    const double size = std::abs(value);
    // Zero is tested apart because its size lies below SMALLEST_PLAIN and would otherwise come out
    // as "0e+00".
    const std::chars_format format = value == 0 || (size >= SMALLEST_PLAIN && size < LARGEST_PLAIN)
                                         ? std::chars_format::fixed
                                         : std::chars_format::scientific;
    // Enough for 17 digits with the leading zeros of 1e-5, a sign and an exponent.
    std::array<char, 64> buffer{};
    // Without a precision argument to_chars gives the fewest digits that read back exactly, with a
    // point in every locale. It writes no NUL, so the result must be built up to end.
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    if (error != std::errc())
        return Printed("%.17g", value);
    return std::string(buffer.data(), end);
}

std::string ValuesAsText(const std::vector<double>& values) {
    std::string text;
    for (double value : values) {
        // signbit rather than a comparison with 0: -0.0 is written as "-0" and so brings its own
        // sign, which takes the place of the blank.
        if (!std::signbit(value))
            text += ' ';
        text += ExactNumberText(value);
        text += '\n';
    }
    return text;
}

std::string PaddedToLines(std::string text, int lines) {
    long long line_count = 1;
    for (char character : text)
        line_count += character == '\n';
    // Text that already has enough lines stays as it is; nothing is ever removed.
    if (line_count < lines)
        text.append(static_cast<std::size_t>(lines - line_count), '\n');
    return text;
}

std::string ClipForSaving(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    std::size_t cut = limit;
    std::size_t position = 0;
    // For "12 345" at 4, the run [0, 2) ends before the limit, then [3, 6) crosses it, so cut
    // becomes 3. A run that ends exactly at the limit is kept whole.
    while (const std::optional<NumberRun> run = NextNumberRun(text, position)) {
        if (run->start >= limit)
            break;
        if (run->end > limit) {
            cut = run->start;
            break;
        }
        position = run->end;
    }
    return std::string(text.substr(0, cut));
}

std::string NormalisedLineBreaks(std::string_view text) {
    std::string normalised;
    normalised.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '\r') {
            normalised += text[index];
            continue;
        }
        normalised += '\n';
        // The "\n" of a "\r\n" pair is skipped, as its line feed has just been written; "\r\r\n"
        // therefore gives two.
        if (index + 1 < text.size() && text[index + 1] == '\n')
            ++index;
    }
    return normalised;
}

std::string FormatStatistic(double value) {
    return Printed("% f", value);
}

std::string FormatCount(int count) {
    return Printed("% d", count);
}

std::vector<StatisticRow> StatisticRows(const StatData& data) {
    const bool enough = data.Count() >= STAT_MINIMUM_FOR_SPREAD;
    // Hides statistics that StatData may already define for two values, such as sigma and the
    // median.
    auto spread = [enough](std::optional<double> value) { return enough ? value : std::nullopt; };
    return {
        {"num", static_cast<double>(data.Count())},
        {"sum", data.Sum()},
        {"min", data.Min()},
        {"max", data.Max()},
        {"range", data.Range()},
        {"mean", data.Mean()},
        {"sigma", spread(data.Sigma())},
        {"dev.", spread(data.Deviation())},
        {"lquart", spread(data.LowerQuartile())},
        {"median", spread(data.Median())},
        {"uquart", spread(data.UpperQuartile())},
        {"mode", spread(data.Mode())},
        {"skew", spread(data.Skewness())},
        {"excess", spread(data.Excess())},
    };
}

std::string StatisticsAsTabText(const StatData& data) {
    std::string text;
    for (const StatisticRow& row : StatisticRows(data)) {
        text += row.label;
        text += '\t';
        if (row.value)
            text += Printed("%.15g", *row.value);
        text += '\n';
    }
    return text;
}

} // namespace orvela
