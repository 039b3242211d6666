#include "panels/Stat1Window.h"

namespace orvela {

Stat1Window::Stat1Window(orvela::MainWindow& main_window)
    : PanelWindow(main_window, PanelKind::Statistics) {}

} // namespace orvela
