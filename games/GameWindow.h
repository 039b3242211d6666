#pragma once
// The window that hosts one of the two arcade games: Orbzap ("GameWindow") or
// Pushjewel ("GameWindow2"), both of the same fixed size.

#include "calculator/PanelWindow.h"

namespace orvela {

class GameWindow : public PanelWindow {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 333;

    // kind is PanelKind::Orbzap or PanelKind::Pushjewel.
    GameWindow(orvela::MainWindow& main_window, PanelKind kind);

    int MinWidth() const override { return WIDTH; }
    int MinHeight() const override { return HEIGHT; }
    int InitialWidth() const override { return WIDTH; }
    int InitialHeight() const override { return HEIGHT; }
};

} // namespace orvela
