// CreatePlatform: the backends by name, with no fallback between them.
#include "platform/PlatformFactory.h"

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace orvela {

std::unique_ptr<Platform> CreatePlatform(std::string_view backend_name, std::string& error) {
    if (backend_name == "headless")
        return std::make_unique<HeadlessPlatform>();
    if (backend_name == "sdl")
        return SdlPlatform::Create(error);
    error = "unknown platform backend \"" + std::string(backend_name) + "\" (known: headless, sdl)";
    return nullptr;
}

} // namespace orvela
