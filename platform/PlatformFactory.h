#pragma once
// Chooses a backend by name. There is no fallback: an unknown name or a backend
// that cannot start (no display for "sdl") gives null and a message.

#include "platform/Platform.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvela {

// Names that CreatePlatform accepts: "headless" and "sdl".
std::unique_ptr<Platform> CreatePlatform(std::string_view backend_name, std::string& error);

} // namespace orvela
