#pragma once
// The unit-conversion panel: a value converted between two units of one category.

#include "panels/PanelWindow.h"

namespace orvela {

class ConvertWindow : public PanelWindow {
public:
    explicit ConvertWindow(PanelHost& host);

    int MinWidth() const override { return 100; }
    int MinHeight() const override { return 320; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 100; }
    Background BackgroundStyle() const override { return Background::SinglePicture; }
};

} // namespace orvela
