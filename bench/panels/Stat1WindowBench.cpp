// One keystroke in the statistics field of 10,000 values: reading the text,
// every statistic, both grids, the sixteen variables through the main
// window, the histogram and the redraw of the panel; target below 16 ms.
// The main window and the panel run on the headless desktop with the
// installed default skin, in a scratch copy of the installation folder.

#include "bench/ScratchInstallation.h"
#include "calculator/MainWindow.h"
#include "panels/Stat1Window.h"
#include "panels/StatText.h"
#include "platform/Events.h"
#include "platform/headless/HeadlessPlatform.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "toolkit/MultiLineTextField.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace orvela;

constexpr int VALUES = 10000;

void KeystrokeInStatisticsField(benchmark::State& state) {
    ScratchInstallation folder("orvela-stat-bench");
    if (!ScratchInstallation::LoadDefaultSkin()) {
        state.SkipWithError("the installed default skin does not load");
        return;
    }
    HeadlessPlatform platform;
    SetToolkitPlatform(&platform);
    ResetWindowStates();
    ProcessSettings().Clear();
    {
        auto window = std::make_unique<MainWindow>(platform);
        if (!window->OnInitDialog()) {
            state.SkipWithError("the main window did not open");
            return;
        }
        window->TogglePanel(PanelKind::Statistics);
        auto* panel = dynamic_cast<Stat1Window*>(window->Panel(PanelKind::Statistics));
        if (panel == nullptr || panel->Field() == nullptr) {
            state.SkipWithError("the statistics panel did not open");
            return;
        }
        std::mt19937 random(7);
        std::normal_distribution<double> normal(10.0, 3.0);
        std::vector<double> values(VALUES);
        for (double& value : values)
            value = std::round(normal(random) * 1e6) / 1e6;
        MultiLineTextField& field = *panel->Field();
        field.SetText(ValuesAsText(values), true);
        field.SetSelection(0, 0);
        for (auto _ : state) {
            field.OnChar('1', 0);
            panel->Redraw(panel->Native());
            state.PauseTiming();
            field.OnKey(KeyCode::BACKSPACE, 0);
            state.ResumeTiming();
        }
        if (panel->Data().Count() != VALUES)
            state.SkipWithError("the field did not hold the values");
    }
    SetToolkitPlatform(nullptr);
}
BENCHMARK(KeystrokeInStatisticsField)->Unit(benchmark::kMillisecond);

} // namespace
