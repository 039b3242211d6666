// The statistics panel's rules on every keystroke: the whole text read again
// and every statistic recomputed (each read, the histogram and the mode).
// Targets: 100,000 values below 50 ms (a full recalculation); 10,000 values,
// the rules' part of one keystroke, well below the 16 ms of a whole keystroke.
// Texts as the field holds them: six decimals (the normal sample) or every
// digit of a double (the sorted text of arbitrary values).

#include "panels/StatData.h"
#include "panels/StatText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace orvela {
namespace {

enum Digits { SIX_DECIMALS, FULL_PRECISION };

std::string DataText(int count, Digits digits) {
    std::mt19937 random(14);
    std::normal_distribution<double> normal(10.0, 3.0);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        const double value = normal(random);
        values.push_back(digits == SIX_DECIMALS ? std::round(value * 1e6) / 1e6 : value);
    }
    return ValuesAsText(values);
}

// What a recalculation reads: both grids' rows and the graph's histogram.
void ReadEverything(const StatData& data) {
    for (const StatisticRow& row : StatisticRows(data))
        benchmark::DoNotOptimize(row.value);
    benchmark::DoNotOptimize(data.Sigma());
    benchmark::DoNotOptimize(data.HistogramOf());
}

void ParseAndRecalculate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = DataText(count, static_cast<Digits>(state.range(1)));
    StatData data;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.ParseDataText(text));
        ReadEverything(data);
    }
    state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(ParseAndRecalculate)
    ->ArgsProduct({{10000, 100000}, {SIX_DECIMALS, FULL_PRECISION}})
    ->Unit(benchmark::kMillisecond);

// The statistics alone, on data already read.
void RecalculateOnly(benchmark::State& state) {
    StatData data;
    data.ParseDataText(DataText(static_cast<int>(state.range(0)), FULL_PRECISION));
    const std::vector<double> values = data.Values();
    for (auto _ : state) {
        data.Clear();
        for (double value : values)
            data.Append(value);
        ReadEverything(data);
    }
}
BENCHMARK(RecalculateOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The sort button: read, sort and write the text again.
void SortText(benchmark::State& state) {
    const std::string text = DataText(static_cast<int>(state.range(0)), FULL_PRECISION);
    StatData data;
    for (auto _ : state) {
        data.ParseDataText(text);
        data.SortValues();
        benchmark::DoNotOptimize(ValuesAsText(data.Values()));
    }
}
BENCHMARK(SortText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvela
