#pragma once
// Debugging aid of the headless backend: when ORVELA_HEADLESS_DUMP names a
// folder, every picture a window presents is written there as a PNG file
// ("<window handle>-<present number>.png"), so a failing window test can be seen.

#include "platform/PixelView.h"

#include <cstdint>
#include <string>

namespace orvela {

class FrameDump {
public:
    // The folder from the environment, empty when dumping is off.
    static std::string Folder();
    // Writes the picture (BGR) as an RGB PNG file; false when it could not.
    static bool WritePng(const std::string& path, ConstPixelView picture);
};

} // namespace orvela
