/*
 * Keeps one process-wide platform pointer and hands the same pointer, null included, to the
 * drawing style.
 */
#include "toolkit/ToolkitPlatform.h"

#include "skin/DrawingStyle.h"

namespace orvela {

namespace {
Platform* s_platform = nullptr;
} // namespace

void SetToolkitPlatform(Platform* platform) {
    s_platform = platform;
    SetTextPlatform(platform);
}

Platform* ToolkitPlatform() {
    return s_platform;
}

} // namespace orvela
