#include "panels/KeyboardWindow.h"

namespace orvela {

KeyboardWindow::KeyboardWindow(orvela::MainWindow& main_window)
    : PanelWindow(main_window, PanelKind::Keyboard) {}

} // namespace orvela
