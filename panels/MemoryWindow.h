#pragma once
// The memory panel: the calculator's variables with fields to read, store and insert them.

#include "calculator/PanelWindow.h"

namespace orvela {

class MemoryWindow : public PanelWindow {
public:
    explicit MemoryWindow(orvela::MainWindow& main_window);

    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 100; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 100; }
    Background BackgroundStyle() const override { return Background::SinglePicture; }
};

} // namespace orvela
