#include "games/GameWindow.h"

namespace orvela {

GameWindow::GameWindow(orvela::MainWindow& main_window, PanelKind kind)
    : PanelWindow(main_window, kind) {}

} // namespace orvela
