// The session at scale: the start of the main window from a "save.dat" (read,
// deciphered, history and variables restored, the window built) and
// CloseCalculator (the expression entered, the session and every window state
// stored, the ciphered "save.dat" written unless it holds the session
// already), each with 100 and with 10,000 history entries. Targets: the close with 100 entries
// below 10 ms, and with 10,000 entries each within twice its figure with 100. The main window runs
// on the headless desktop with the installed default skin, in a scratch copy of the installation
// folder.

#include "bench/HistorySession.h"
#include "bench/ScratchInstallation.h"
#include "calculator/MainWindow.h"
#include "platform/headless/HeadlessPlatform.h"
#include "storage/SettingsStore.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvela;

// The main window of a fresh process: no window states, an empty store.
std::unique_ptr<MainWindow> StartMainWindow(HeadlessPlatform& platform) {
    ResetWindowStates();
    ProcessSettings().Clear();
    auto window = std::make_unique<MainWindow>(platform);
    if (!window->OnInitDialog())
        return nullptr;
    platform.ProcessPendingEvents();
    return window;
}

void StartWithHistory(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    ScratchInstallation folder("orvela-start-bench");
    if (!ScratchInstallation::LoadDefaultSkin()) {
        state.SkipWithError("the installed default skin does not load");
        return;
    }
    HeadlessPlatform platform;
    SetToolkitPlatform(&platform);
    WriteSessionWithHistory(entries);
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = StartMainWindow(platform);
        state.PauseTiming();
        if (!window || window->History().Count() != entries)
            state.SkipWithError("the session was not restored");
        window.reset();
        state.ResumeTiming();
    }
    SetToolkitPlatform(nullptr);
}
BENCHMARK(StartWithHistory)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Second argument 0: nothing new since "save.dat" was written (the background
// save keeps the file close behind the session, so this is the usual close);
// 1: an expression entered just before, which the close must write.
void CloseCalculatorWithHistory(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const bool entered = state.range(1) != 0;
    ScratchInstallation folder("orvela-close-bench");
    if (!ScratchInstallation::LoadDefaultSkin()) {
        state.SkipWithError("the installed default skin does not load");
        return;
    }
    HeadlessPlatform platform;
    SetToolkitPlatform(&platform);
    for (auto _ : state) {
        state.PauseTiming();
        WriteSessionWithHistory(entries);
        // The file as the calculator itself writes it.
        if (std::unique_ptr<MainWindow> first = StartMainWindow(platform))
            first->CloseCalculator();
        std::unique_ptr<MainWindow> window = StartMainWindow(platform);
        if (!window) {
            state.SkipWithError("the main window did not open");
            break;
        }
        if (entered) {
            window->PutText("6*7", true);
            window->EnterExpression();
        }
        state.ResumeTiming();
        window->CloseCalculator();
        state.PauseTiming();
        if (window->History().Count() < entries)
            state.SkipWithError("the session was not restored");
        window.reset();
        state.ResumeTiming();
    }
    SetToolkitPlatform(nullptr);
}
BENCHMARK(CloseCalculatorWithHistory)
    ->ArgsProduct({{100, 10000}, {0, 1}})
    ->ArgNames({"entries", "entered"})
    ->Unit(benchmark::kMillisecond);

} // namespace
