#pragma once
// The base of the side panels: a side window that acts on the main window
// through its host.

#include "panels/PanelHost.h"
#include "skin/ClpImage.h"
#include "toolkit/SideWindow.h"

#include <algorithm>
#include <memory>

namespace orvela {

class PanelWindow : public SideWindow {
public:
    PanelWindow(PanelHost& host, std::string skin_name)
        : SideWindow(std::move(skin_name)), m_host(host) {}

protected:
    PanelHost& Host() const { return m_host; }
    // A picture of one colour (at least 1 x 1), e.g. behind a field.
    static std::unique_ptr<ClpImage> PlainPicture(int width, int height, int colour) {
        Surface surface;
        surface.Create(std::max(1, width), std::max(1, height), colour);
        auto picture = std::make_unique<ClpImage>();
        picture->AddFrame(surface);
        return picture;
    }

private:
    PanelHost& m_host;
};

} // namespace orvela
