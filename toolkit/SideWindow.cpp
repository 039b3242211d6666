/*
 * Makes a window usable by running the base initialisation first, then the subclass's elements,
 * then the depth sort that needs those elements present.
 */
#include "toolkit/SideWindow.h"

namespace orvela {

bool SideWindow::Create() {
    if (!Initialise())
        return false;
    CreateElements();
    SortByDepth();
    return true;
}

} // namespace orvela
