// Compiles, runs and formats arbitrary expression texts: no input may crash,
// hang or overrun the formatting field.

#include "engine/NumberFormat.h"
#include "engine/OCalc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static orvela::OCalc calc;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (calc.Compile(text) != 0) {
        if (calc.CompileErrorText().size() > orvela::OCalc::MAX_COMPILE_ERROR_TEXT) {
            std::abort();
        }
        return 0;
    }
    double value = calc.Run();
    for (int base : {10, 16, 2}) {
        for (int width : {1, 4, 13, 25}) {
            char buffer[orvela::MAX_FORMAT_WIDTH + 1];
            orvela::FormatNumber(value, buffer, width, base, orvela::FormatStyle::Auto);
            std::size_t length = std::strlen(buffer);
            bool infinite = value >= 1.7976931348623157e308 || value <= -1.7976931348623157e308;
            if (length > static_cast<std::size_t>(width) && !infinite) {
                std::abort();
            }
        }
    }
    return 0;
}
