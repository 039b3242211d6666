#include "panels/MemoryWindow.h"

namespace orvela {

MemoryWindow::MemoryWindow(orvela::MainWindow& main_window)
    : PanelWindow(main_window, PanelKind::Memory) {}

} // namespace orvela
