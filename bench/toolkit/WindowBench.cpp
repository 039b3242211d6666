// What a skinned window costs: the tick of a window where nothing changes (it
// must cost next to nothing), building a nine-part frame for a new size (every
// step of a resize drag), recomputing the glue of a full cluster, and painting
// a menu item.
#include "skin/Surface.h"
#include "tests/toolkit/TestSkin.h"
#include "toolkit/MenuModel.h"
#include "toolkit/SkinnedMenu.h"
#include "toolkit/SkinnedWindow.h"
#include "toolkit/WindowGlue.h"
#include "toolkit/WindowState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace orvela {
namespace {

using testing::SolidFrame;
using testing::TestSkin;

// A window of fixed sizes with a nine-part background. Its name is also its skin name, so it
// should be one that MakeSkin has written an element for.
class BenchWindow : public SkinnedWindow {
public:
    explicit BenchWindow(const char* name) : m_name(name) {}
    std::string GetSkinName() const override { return m_name; }
    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 32; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 100; }
    Background BackgroundStyle() const override { return Background::NinePart; }

private:
    std::string m_name;
};

// Fills the skin with two pictures and a configuration with one element for each window state
// record, so a window named after a record finds its background and close button. The nine frame
// parts get grey tones of their own: part 0 is 0x101010, part 8 is 0x101010 * 9 = 0x909090.
void MakeSkin(TestSkin& skin) {
    std::vector<SolidFrame> parts;
    for (int part = 0; part < 9; ++part)
        parts.push_back(SolidFrame{8, 8, 0x101010 * (part + 1)});
    skin.AddPicture("frame.clp", parts);
    skin.AddSequencedPicture("close.clp",
                             {SolidFrame{10, 10, 1}, SolidFrame{10, 10, 2}, SolidFrame{10, 10, 3}},
                             {{0}, {1}, {2}});
    std::string xml;
    for (const WindowStateRecord& record : WindowStates())
        xml += "<" + record.name +
               " ColorBK=\"0x203040\"><Background ClpFileName=\"frame.clp\"/>"
               "<Bt_Close ClpFileName=\"close.clp\" BeginCoordinate=\"TOP_RIGHT\" x=\"-12\" "
               "y=\"2\"/></" +
               record.name + ">";
    skin.SetConfig(xml);
}

// Skin, window and start-up work are done before the loop, and the clock is moved on by 60 ms, so
// that only later ticks are timed. Each iteration then advances by exactly one timer interval.
void BM_StaticWindowTick(benchmark::State& state) {
    TestSkin skin;
    MakeSkin(skin);
    BenchWindow window("MainWindow");
    SkinnedWindow::SetMainWindow(&window);
    window.Initialise();
    window.ShowPanel();
    skin.platform.AdvanceTime(60);
    for (auto _ : state)
        skin.platform.AdvanceTime(SkinnedWindow::TIMER_INTERVAL_MS);
    // The main window was set by address and the window is a local, so the pointer is cleared
    // before it goes out of scope.
    SkinnedWindow::SetMainWindow(nullptr);
}
BENCHMARK(BM_StaticWindowTick);

void BM_BuildNinePartFrame(benchmark::State& state) {
    TestSkin skin;
    MakeSkin(skin);
    BenchWindow window("HistoryWindow");
    window.Initialise();
    int width = 320;
    for (auto _ : state) {
        // Starting from 320 the widths run 340, 320, 340 and so on: no call gets the size of the
        // one before it, so a frame kept from the last call cannot serve.
        width = width == 320 ? 340 : 320;
        window.BuildFrame(width, 200);
    }
}
BENCHMARK(BM_BuildNinePartFrame);

void BM_RecomputeGlueOfEightWindows(benchmark::State& state) {
    TestSkin skin;
    MakeSkin(skin);
    ResetWindowStates();
    std::vector<std::unique_ptr<BenchWindow>> windows;
    for (const WindowStateRecord& record : WindowStates()) {
        // Held by pointer, so a window keeps its address while the vector grows; the main window
        // is registered by that address.
        windows.push_back(std::make_unique<BenchWindow>(record.name.c_str()));
        if (windows.size() == 1)
            SkinnedWindow::SetMainWindow(windows.back().get());
        windows.back()->Initialise();
        windows.back()->ShowPanel(); // a stack below the main window
    }
    for (auto _ : state)
        RecomputeGlue();
    SkinnedWindow::SetMainWindow(nullptr);
}
BENCHMARK(BM_RecomputeGlueOfEightWindows);

// Needs no window: the menu draws item 0 into a surface of the same 200 x 20 pixels as the
// rectangle it is given.
void BM_DrawMenuItem(benchmark::State& state) {
    TestSkin skin;
    skin.SetConfig("<Menu><FontText FontName=\"Arial\" Size=\"8\" ColorBkground=\"0xFFFFFF\"/>"
                   "</Menu>");
    MenuModel model;
    model.AddItem(1, "Copy Result\tCtrl+Shift+C");
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    Surface device;
    device.Create(200, 20);
    for (auto _ : state)
        menu.DrawItem(0, device, Rect::FromSize(0, 0, 200, 20), false);
}
BENCHMARK(BM_DrawMenuItem);

} // namespace
} // namespace orvela
