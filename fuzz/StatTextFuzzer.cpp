// The statistics panel's text of any content (typed, pasted or kept in "save.dat")
// must read without fault, as the panel reads it: line breaks normalised, padded,
// the numbers parsed and every statistic and the histogram computed. The values
// written back must read again exactly, and the text kept between runs must read
// as the leading values.

#include "panels/StatData.h"
#include "panels/StatText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using orvela::StatData;

void CheckHistogram(const StatData& data) {
    const auto& histogram = data.HistogramOf();
    if (!histogram)
        return;
    int counted = 0;
    for (int count : histogram->counts)
        counted += count;
    if (histogram->bins < 1 || histogram->bins > StatData::MAX_BINS ||
        histogram->counts.size() != static_cast<std::size_t>(histogram->bins) ||
        histogram->densities.size() != static_cast<std::size_t>(histogram->bins) ||
        counted != data.Count())
        std::abort();
}

void CheckStatistics(const StatData& data) {
    for (const auto& row : orvela::StatisticRows(data)) {
        if (row.value)
            orvela::FormatStatistic(*row.value);
    }
    orvela::StatisticsAsTabText(data);
    CheckHistogram(data);
}

// The values written as the panel writes them read back as the same values.
void CheckWrittenValues(const StatData& data) {
    StatData again;
    again.ParseDataText(orvela::ValuesAsText(data.Values()));
    if (again.Values() != data.Values())
        std::abort();
}

void CheckSavedText(std::string_view text, const StatData& data) {
    const std::string saved = orvela::ClipForSaving(text);
    StatData kept;
    kept.ParseDataText(saved);
    if (saved.size() > orvela::STAT_SAVED_LIMIT || kept.Count() > data.Count() ||
        !std::equal(kept.Values().begin(), kept.Values().end(), data.Values().begin()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string text = orvela::PaddedToLines(orvela::NormalisedLineBreaks(input));
    StatData statistics;
    statistics.ParseDataText(text);
    for (double value : statistics.Values()) {
        if (!std::isfinite(value))
            std::abort();
    }
    CheckStatistics(statistics);
    CheckWrittenValues(statistics);
    CheckSavedText(text, statistics);
    statistics.SortValues();
    if (!std::is_sorted(statistics.Values().begin(), statistics.Values().end()))
        std::abort();
    CheckWrittenValues(statistics);
    return 0;
}
