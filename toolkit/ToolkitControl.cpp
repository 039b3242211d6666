/*
 * Supplies empty default handlers, so a derived control overrides only the input it uses.
 */
#include "toolkit/ToolkitControl.h"

namespace orvela {

void ToolkitControl::OnDoubleClick(int, int) {}
void ToolkitControl::OnWheel(int) {}

} // namespace orvela
