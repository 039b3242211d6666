#include "panels/ConvertWindow.h"

namespace orvela {

ConvertWindow::ConvertWindow(orvela::MainWindow& main_window)
    : PanelWindow(main_window, PanelKind::Convert) {}

} // namespace orvela
