#pragma once
// The window that hosts one of the two arcade games: Orbzap ("GameWindow") or
// Pushjewel ("GameWindow2"), both of the same fixed size.

#include "toolkit/SideWindow.h"

namespace orvela {

class GameWindow : public SideWindow {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 333;

    // skin_name is "GameWindow" or "GameWindow2".
    explicit GameWindow(std::string skin_name) : SideWindow(std::move(skin_name)) {}

    int MinWidth() const override { return WIDTH; }
    int MinHeight() const override { return HEIGHT; }
    int InitialWidth() const override { return WIDTH; }
    int InitialHeight() const override { return HEIGHT; }
};

} // namespace orvela
