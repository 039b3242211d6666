#include "panels/ConvertWindow.h"

namespace orvela {

ConvertWindow::ConvertWindow(PanelHost& host) : PanelWindow(host, "ConvertWindow") {}

} // namespace orvela
