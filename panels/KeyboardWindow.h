#pragma once
// The keypad panel: keys that type into the main window's expression, in a window of fixed size.

#include "calculator/PanelWindow.h"

namespace orvela {

class KeyboardWindow : public PanelWindow {
public:
    explicit KeyboardWindow(orvela::MainWindow& main_window);

    int MinWidth() const override { return 320; }
    int MinHeight() const override { return 148; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 148; }
    Background BackgroundStyle() const override { return Background::SinglePicture; }
};

} // namespace orvela
