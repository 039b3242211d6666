#include "panels/Stat1Window.h"

namespace orvela {

Stat1Window::Stat1Window(PanelHost& host) : PanelWindow(host, "Stat1Window") {}

} // namespace orvela
