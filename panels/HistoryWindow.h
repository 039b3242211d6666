#pragma once
// The history panel: the evaluated expressions with their results, newest on top, in a window that
// the user may resize.

#include "calculator/PanelWindow.h"

namespace orvela {

class HistoryWindow : public PanelWindow {
public:
    explicit HistoryWindow(orvela::MainWindow& main_window);

    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 100; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 100; }
    Background BackgroundStyle() const override { return Background::NinePart; }
};

} // namespace orvela
