#pragma once
// The statistics panel: numbers typed into a field, their descriptive statistics and a histogram.

#include "panels/PanelWindow.h"

namespace orvela {

class Stat1Window : public PanelWindow {
public:
    explicit Stat1Window(PanelHost& host);

    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 200; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 200; }
    Background BackgroundStyle() const override { return Background::SinglePictureSorted; }
};

} // namespace orvela
