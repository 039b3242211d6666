// The history panel with 10,000 rows: opening it, one wheel notch, one key
// (Down/Up, Page Down/Up, End/Home), one click that selects a row, and a
// redraw of the whole panel; each input is followed by the redraw it causes.
// Target: every input with its redraw below 16 ms (one frame). The main window
// restores the history from a "save.dat" on the headless desktop with the
// installed default skin, in a scratch copy of the installation folder.

#include "bench/HistorySession.h"
#include "bench/ScratchInstallation.h"
#include "calculator/MainWindow.h"
#include "panels/HistoryWindow.h"
#include "platform/Events.h"
#include "platform/headless/HeadlessPlatform.h"
#include "storage/SettingsStore.h"
#include "toolkit/SkinnedListBox.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvela;

constexpr int ROWS = 10000;

// The installation, the desktop and a main window with a history of ROWS entries.
class HistoryDesk {
public:
    HistoryDesk() : m_folder("orvela-history-bench") {
        if (!ScratchInstallation::LoadDefaultSkin())
            return;
        SetToolkitPlatform(&m_platform);
        WriteSessionWithHistory(ROWS);
        m_window = StartMainWindow();
    }
    ~HistoryDesk() {
        m_window.reset();
        SetToolkitPlatform(nullptr);
    }
    HistoryDesk(const HistoryDesk&) = delete;
    HistoryDesk& operator=(const HistoryDesk&) = delete;

    std::unique_ptr<MainWindow> StartMainWindow() {
        ResetWindowStates();
        ProcessSettings().Clear();
        auto window = std::make_unique<MainWindow>(m_platform);
        if (!window->OnInitDialog() || window->History().Count() != ROWS)
            return nullptr;
        m_platform.ProcessPendingEvents();
        return window;
    }
    // Opens the panel of `window` and draws it; null when it does not open with every row.
    static HistoryWindow* OpenPanel(MainWindow& window) {
        window.TogglePanel(PanelKind::History);
        auto* panel = dynamic_cast<HistoryWindow*>(window.Panel(PanelKind::History));
        if (panel == nullptr || panel->List() == nullptr || panel->List()->GetCount() != ROWS)
            return nullptr;
        panel->Redraw(panel->Native());
        return panel;
    }
    // The open panel, clicked on its first visible row so that it has the keyboard.
    HistoryWindow* ActivePanel() {
        if (!m_window)
            return nullptr;
        HistoryWindow* panel = OpenPanel(*m_window);
        if (panel != nullptr)
            m_platform.Click(*panel->Native(), RowPoint(*panel, 0));
        return panel;
    }
    // A point of the visible row `row` (0 is the top one), in the panel's window.
    static Point RowPoint(const HistoryWindow& panel, int row) {
        const Rect list = panel.List()->BoundsRect();
        return {list.left + 5, list.top + row * SkinnedListBox::ROW_HEIGHT + 3};
    }

    HeadlessPlatform& Platform() { return m_platform; }
    std::unique_ptr<MainWindow>& Window() { return m_window; }

private:
    ScratchInstallation m_folder;
    HeadlessPlatform m_platform;
    std::unique_ptr<MainWindow> m_window;
};

void OpenHistoryPanel(benchmark::State& state) {
    HistoryDesk desk;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<MainWindow> window = desk.StartMainWindow();
        if (!window) {
            state.SkipWithError("the session was not restored");
            break;
        }
        state.ResumeTiming();
        if (HistoryDesk::OpenPanel(*window) == nullptr) {
            state.SkipWithError("the history panel did not open with every row");
            break;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenHistoryPanel)->Unit(benchmark::kMillisecond);

// One notch down, one notch up, in turns, over the list's middle.
void WheelInHistoryPanel(benchmark::State& state) {
    HistoryDesk desk;
    HistoryWindow* panel = desk.ActivePanel();
    if (panel == nullptr) {
        state.SkipWithError("the history panel did not open with every row");
        return;
    }
    const Rect bounds = panel->Native()->Bounds();
    const Point row = HistoryDesk::RowPoint(*panel, 1);
    const Point screen{bounds.left + row.x, bounds.top + row.y};
    panel->List()->SetTopIndex(ROWS / 2);
    int delta = -1;
    for (auto _ : state) {
        desk.Platform().MouseWheelAt(screen, delta);
        panel->Redraw(panel->Native());
        delta = -delta;
    }
    if (panel->List()->TopIndex() < ROWS / 2 - SkinnedListBox::WHEEL_ROWS)
        state.SkipWithError("the wheel did not scroll the list");
}
BENCHMARK(WheelInHistoryPanel)->Unit(benchmark::kMillisecond);

// A key and the key that undoes it, in turns: the arguments are the two key codes.
void KeyInHistoryPanel(benchmark::State& state) {
    HistoryDesk desk;
    HistoryWindow* panel = desk.ActivePanel();
    if (panel == nullptr) {
        state.SkipWithError("the history panel did not open with every row");
        return;
    }
    panel->List()->SetCurSel(ROWS / 2);
    int key = static_cast<int>(state.range(0));
    int other = static_cast<int>(state.range(1));
    for (auto _ : state) {
        desk.Platform().KeyDown(key);
        panel->Redraw(panel->Native());
        state.PauseTiming();
        desk.Platform().KeyUp(key);
        std::swap(key, other);
        state.ResumeTiming();
    }
    if (panel->List()->GetCurSel() < 0)
        state.SkipWithError("the keys did not reach the list");
}
BENCHMARK(KeyInHistoryPanel)
    ->ArgNames({"key", "back"})
    ->Args({KeyCode::DOWN, KeyCode::UP})
    ->Args({KeyCode::PAGE_DOWN, KeyCode::PAGE_UP})
    ->Args({KeyCode::END, KeyCode::HOME})
    ->Unit(benchmark::kMillisecond);

// A click on the second visible row, then on the third, in turns.
void SelectInHistoryPanel(benchmark::State& state) {
    HistoryDesk desk;
    HistoryWindow* panel = desk.ActivePanel();
    if (panel == nullptr) {
        state.SkipWithError("the history panel did not open with every row");
        return;
    }
    panel->List()->SetTopIndex(ROWS / 2);
    int row = 1;
    for (auto _ : state) {
        const Point point = HistoryDesk::RowPoint(*panel, row);
        desk.Platform().Click(*panel->Native(), point);
        panel->Redraw(panel->Native());
        row = 3 - row;
    }
    if (panel->List()->GetCurSel() < ROWS / 2)
        state.SkipWithError("the clicks did not select a row");
}
BENCHMARK(SelectInHistoryPanel)->Unit(benchmark::kMillisecond);

// The whole panel drawn again, as after an exposure.
void RedrawHistoryPanel(benchmark::State& state) {
    HistoryDesk desk;
    HistoryWindow* panel = desk.ActivePanel();
    if (panel == nullptr) {
        state.SkipWithError("the history panel did not open with every row");
        return;
    }
    for (auto _ : state) {
        panel->Invalidate(Rect{0, 0, panel->Width(), panel->Height()});
        panel->Redraw(panel->Native());
    }
}
BENCHMARK(RedrawHistoryPanel)->Unit(benchmark::kMillisecond);

} // namespace
