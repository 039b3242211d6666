// CloseCalculator with a session of 100 history entries: entering the
// expression, storing the session and every window state, and writing the
// ciphered "save.dat"; target below 10 ms. The main window runs on the
// headless desktop with the installed default skin, in a scratch copy of the
// installation folder.

#include "bench/ScratchInstallation.h"
#include "calculator/MainWindow.h"
#include "platform/headless/HeadlessPlatform.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowState.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace orvela;

constexpr int HISTORY_ENTRIES = 100;

void WriteSessionWithHistory() {
    SettingsStore store;
    store.SetInt("Game.Options.HistoryNumber", HISTORY_ENTRIES);
    for (int i = 0; i < HISTORY_ENTRIES; ++i) {
        store.SetString("Game.Options.HistoryList_" + std::to_string(i),
                        std::to_string(i) + "*3+sin(" + std::to_string(i) + ")");
        store.SetString("Game.Options.HistoryVal_" + std::to_string(i),
                        std::to_string(i * 3) + ".5");
    }
    store.SetString("Game.Options.EnterFieldString", "sqrt(2)*pi+1");
    SaveSettingsFile(store);
}

void CloseCalculatorWithHistory(benchmark::State& state) {
    ScratchInstallation folder("orvela-close-bench");
    if (!ScratchInstallation::LoadDefaultSkin()) {
        state.SkipWithError("the installed default skin does not load");
        return;
    }
    HeadlessPlatform platform;
    SetToolkitPlatform(&platform);
    for (auto _ : state) {
        state.PauseTiming();
        WriteSessionWithHistory();
        ResetWindowStates();
        ProcessSettings().Clear();
        auto window = std::make_unique<MainWindow>(platform);
        if (!window->OnInitDialog()) {
            state.SkipWithError("the main window did not open");
            break;
        }
        platform.ProcessPendingEvents();
        state.ResumeTiming();
        window->CloseCalculator();
        state.PauseTiming();
        if (window->History().Count() < HISTORY_ENTRIES)
            state.SkipWithError("the session was not restored");
        window.reset();
        state.ResumeTiming();
    }
    SetToolkitPlatform(nullptr);
}
BENCHMARK(CloseCalculatorWithHistory)->Unit(benchmark::kMillisecond);

} // namespace
