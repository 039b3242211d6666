#pragma once
// The base of the side panels: a side window that acts on the main window
// through its host.

#include "panels/PanelHost.h"
#include "toolkit/SideWindow.h"

namespace orvela {

class PanelWindow : public SideWindow {
public:
    PanelWindow(PanelHost& host, std::string skin_name)
        : SideWindow(std::move(skin_name)), m_host(host) {}

protected:
    PanelHost& Host() const { return m_host; }

private:
    PanelHost& m_host;
};

} // namespace orvela
