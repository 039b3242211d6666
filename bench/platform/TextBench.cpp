// Text drawing cost: a 20-character string into a 24-bit surface, the unit of
// work of every list row, menu item and the expression field. Target: < 50 µs.
#include "platform/freetype/FreeTypeFontEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace orvela {
namespace {

constexpr const char* TWENTY_CHARACTERS = "sin(30)*2^10+15% = 5";

struct TextFixture {
    std::unique_ptr<FreeTypeFontEngine> engine;
    std::unique_ptr<Font> font;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(320 * 40 * 3);
    TextFixture(const char* face, int size, int style) {
        std::string error;
        engine = FreeTypeFontEngine::Create(error);
        font = engine->RealiseFont({face, size, style});
        // Glyphs are rendered once per font; the steady state is what windows pay.
        font->MeasureText(TWENTY_CHARACTERS);
    }
    PixelView View() { return {pixels.data(), 320, 40, 320 * 3}; }
};

void DrawTwentyCharacters(benchmark::State& state, const char* face, int size, int style) {
    TextFixture fixture(face, size, style);
    for (auto _ : state) {
        fixture.font->DrawText(fixture.View(), 4, 6, TWENTY_CHARACTERS, 0x000080, 0xFFFFE0);
        benchmark::DoNotOptimize(fixture.pixels.data());
    }
}
BENCHMARK_CAPTURE(DrawTwentyCharacters, Arial10, "Arial", 10, 0);
BENCHMARK_CAPTURE(DrawTwentyCharacters, Arial12BoldUnderline, "Arial", 12,
                  FONT_BOLD | FONT_UNDERLINE);
BENCHMARK_CAPTURE(DrawTwentyCharacters, CourierNew10, "Courier New", 10, 0);

void MeasureTwentyCharacters(benchmark::State& state) {
    TextFixture fixture("Arial", 10, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.font->MeasureText(TWENTY_CHARACTERS));
}
BENCHMARK(MeasureTwentyCharacters);

// Realising a font that was realised before (the cache hit every DrawText without
// BeginText pays).
void RealiseCachedFont(benchmark::State& state) {
    TextFixture fixture("Arial", 10, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.engine->RealiseFont({"Arial", 10, 0}));
}
BENCHMARK(RealiseCachedFont);

} // namespace
} // namespace orvela
