#include "panels/HistoryWindow.h"

namespace orvela {

HistoryWindow::HistoryWindow(orvela::MainWindow& main_window)
    : PanelWindow(main_window, PanelKind::History) {
    // The list grows with the window.
    SetResizable(true);
}

} // namespace orvela
