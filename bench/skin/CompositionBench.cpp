// Composition speed of a window-sized stage: a full redraw of a 320 x 333 window
// holding 40 pictures (keyed, with transparency planes, smooth), a redraw with
// nothing dirty, and one line of text drawn into a surface.

#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"

#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace orvela {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 333;
constexpr int KEY = 0xFF00FF;

struct Noise {
    std::uint32_t state = 2024;
    int Next(int limit) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(limit));
    }
};

// A picture with varied pixels; a quarter of them carry the key colour, or, with
// a plane, a mix of opaque, blended and invisible pixels.
std::unique_ptr<ClpImage> MakePicture(Noise& noise, int width, int height, bool plane) {
    Surface surface;
    surface.Create(width, height);
    if (plane)
        surface.AddTransparencyPlane();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool hole = noise.Next(4) == 0;
            surface.SetPixelAt(x, y, hole && !plane ? KEY : noise.Next(0x1000000));
            if (plane)
                surface.SetTransparencyAt(x, y, hole ? 255 : (noise.Next(2) ? 0 : noise.Next(255)));
        }
    if (!plane)
        surface.SetColorKey(KEY);
    auto picture = std::make_unique<ClpImage>();
    picture->AddFrame(surface);
    return picture;
}

// The window: a keyed full-size background, 24 keyed buttons, 9 pictures with
// planes and 6 smooth pictures with planes at fractional positions.
void BuildWindow(SpriteStage& stage, bool with_smooth) {
    Noise noise;
    stage.SetSize(WIDTH, HEIGHT);
    auto background = MakePicture(noise, WIDTH, HEIGHT, false);
    background->SetPosition(0, 0, 1000);
    stage.AddSprite(std::move(background));
    for (int index = 0; index < 24; ++index) {
        auto button = MakePicture(noise, 48, 28, false);
        button->SetPosition(10 + (index % 6) * 50, 120 + (index / 6) * 34, 10);
        stage.AddSprite(std::move(button));
    }
    for (int index = 0; index < 9; ++index) {
        auto glyph = MakePicture(noise, 24, 36, true);
        glyph->SetPosition(20 + index * 30, 40, 5);
        stage.AddSprite(std::move(glyph));
    }
    for (int index = 0; index < 6; ++index) {
        auto piece = MakePicture(noise, 32, 32, true);
        piece->SetPosition(15.25 + index * 50, 275.5, 1);
        piece->SetSmooth(with_smooth);
        stage.AddSprite(std::move(piece));
    }
    stage.SortByDepth();
}

void BM_FullComposition(benchmark::State& state) {
    SpriteStage stage;
    BuildWindow(stage, true);
    stage.Redraw(nullptr);
    for (auto _ : state) {
        stage.Invalidate(Rect{0, 0, WIDTH, HEIGHT});
        benchmark::DoNotOptimize(stage.Redraw(nullptr));
    }
    state.counters["pictures"] = static_cast<double>(stage.Pictures().size());
}
BENCHMARK(BM_FullComposition)->Unit(benchmark::kMicrosecond);

// The same with the rectangle handed to a (headless) native window.
void BM_FullCompositionPresented(benchmark::State& state) {
    HeadlessPlatform platform;
    WindowOptions options;
    options.bounds = Rect{0, 0, WIDTH, HEIGHT};
    auto window = platform.CreateNativeWindow(options);
    SpriteStage stage;
    BuildWindow(stage, true);
    for (auto _ : state) {
        stage.Invalidate(Rect{0, 0, WIDTH, HEIGHT});
        benchmark::DoNotOptimize(stage.Redraw(window.get()));
    }
}
BENCHMARK(BM_FullCompositionPresented)->Unit(benchmark::kMicrosecond);

// A static window: change detection over 40 pictures finds nothing to draw.
void BM_RedrawNothingDirty(benchmark::State& state) {
    HeadlessPlatform platform;
    WindowOptions options;
    options.bounds = Rect{0, 0, WIDTH, HEIGHT};
    auto window = platform.CreateNativeWindow(options);
    SpriteStage stage;
    BuildWindow(stage, false);
    stage.Redraw(window.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(stage.Redraw(window.get()));
}
BENCHMARK(BM_RedrawNothingDirty)->Unit(benchmark::kNanosecond);

// The whole timer tick of a static window: animation of 40 pictures, then Redraw.
void BM_TickAndRedrawNothingDirty(benchmark::State& state) {
    HeadlessPlatform platform;
    WindowOptions options;
    options.bounds = Rect{0, 0, WIDTH, HEIGHT};
    auto window = platform.CreateNativeWindow(options);
    SpriteStage stage;
    BuildWindow(stage, false);
    stage.Redraw(window.get());
    for (auto _ : state) {
        stage.Tick(30);
        benchmark::DoNotOptimize(stage.Redraw(window.get()));
    }
}
BENCHMARK(BM_TickAndRedrawNothingDirty)->Unit(benchmark::kNanosecond);

void BM_DrawText20Characters(benchmark::State& state) {
    HeadlessPlatform platform;
    SetTextPlatform(&platform);
    SetDrawingFont(FontSpec{0x000000, 0xFFFFFF, 0, 12, "Arial"});
    Surface surface;
    surface.Create(320, 40);
    for (auto _ : state)
        surface.DrawText("sin(30)*2^10+15%=527", 2, 4);
    SetTextPlatform(nullptr);
}
BENCHMARK(BM_DrawText20Characters)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvela
