// Compile-and-run and run-alone of typical expressions, and FormatNumber.
// Targets: compile and run of a typical expression below 1 us (median over
// the set), FormatNumber below 300 ns.

#include "engine/NumberFormat.h"
#include "engine/OCalc.h"

#include <benchmark/benchmark.h>

namespace {

// Times the engine one expression at a time, so a slow construct shows up under its own label
// instead of vanishing in an average. The benchmark argument is an index into this table. One
// benchmark compiles inside the timed loop and another before it, so their difference approximates
// the cost of compiling; the third formats numbers in bases 10, 16 and 2.
const char* const EXPRESSIONS[] = {
    "2+3",
    "1/3",
    "sin(30)*2^10+15%",
    "x=5",
    "x*2+y",
    "sqrt(2)",
    "(1+2)*(3+4)/5",
    "0xff+0b1011",
    "200+25%",
    "5!",
    "log(8,2)",
    "exp(1)-e",
    "2^3^2",
    "pi*sqr(2.5)",
    "-x^2+3*x-7",
    "if(gt(x,3),x,-x)",
    "and(12,10)+shl(1,4)",
    "round(2.5)+floor(-1.5)",
    "gamma(4.5)",
    "tstudent(0.95,10)*2+sin(x)^2-gammap(2,3)",
};
constexpr int EXPRESSION_COUNT = sizeof EXPRESSIONS / sizeof EXPRESSIONS[0];

void CompileAndRun(benchmark::State& state) {
    orvela::OCalc calc;
    const char* text = EXPRESSIONS[state.range(0)];
    for (auto _ : state) {
        calc.Compile(text);
        benchmark::DoNotOptimize(calc.Run());
    }
    state.SetLabel(text);
}
// DenseRange includes both ends, hence the - 1: 20 expressions give arguments 0 to 19.
BENCHMARK(CompileAndRun)->DenseRange(0, EXPRESSION_COUNT - 1);

void RunOnly(benchmark::State& state) {
    orvela::OCalc calc;
    const char* text = EXPRESSIONS[state.range(0)];
    calc.Compile(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc.Run());
    }
    state.SetLabel(text);
}
BENCHMARK(RunOnly)->DenseRange(0, EXPRESSION_COUNT - 1);

void FormatNumber(benchmark::State& state) {
    const double values[] = {1.0 / 3, 123456789012345.0, 1e-100, 255.5, 0.1 + 0.2, -1234.5678};
    const int base = static_cast<int>(state.range(0));
    char buffer[orvela::MAX_FORMAT_WIDTH + 1];
    std::size_t i = 0;
    for (auto _ : state) {
        // The index cycles through the six values, so the seventh call formats 1/3 again and the
        // reported time averages them; the 6 must match the array's length.
        orvela::FormatNumber(values[i++ % 6], buffer, 25, base, orvela::FormatStyle::Auto);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(FormatNumber)->Arg(10)->Arg(16)->Arg(2);

} // namespace
