// Compiles, runs and formats arbitrary expression texts as a session does, one
// after another on one evaluator, so that later expressions read the variables
// earlier ones assigned. A NUL byte ends each expression (at most MAX_EXPRESSIONS
// per input). No input may crash, hang, overrun the formatting field or fail
// to compile without a message.

#include "engine/NumberFormat.h"
#include "engine/OCalc.h"
#include "engine/RandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int MAX_EXPRESSIONS = 16;

// Every input starts from the same variables and random sequence, so that a
// finding replays alone.
void ResetSession(orvela::OCalc& calc) {
    for (std::string_view name : orvela::OVariableStore::VariableNames())
        *calc.Store().FindVariable(name) = 0;
    orvela::RandomGenerator::Seed(1);
}

void CheckFormatting(double value) {
    const bool infinite = value >= 1.7976931348623157e308 || value <= -1.7976931348623157e308;
    for (int base : {10, 16, 2}) {
        for (int width : {1, 4, 13, 25}) {
            char buffer[orvela::MAX_FORMAT_WIDTH + 1];
            orvela::FormatNumber(value, buffer, width, base, orvela::FormatStyle::Auto);
            if (std::strlen(buffer) > static_cast<std::size_t>(width) && !infinite)
                std::abort();
        }
    }
}

void Evaluate(orvela::OCalc& calc, std::string_view text) {
    if (calc.Compile(text) != 0) {
        if (calc.CompileErrorText().empty() ||
            calc.CompileErrorText().size() > orvela::OCalc::MAX_COMPILE_ERROR_TEXT)
            std::abort();
        return;
    }
    CheckFormatting(calc.Run());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static orvela::OCalc calc;
    ResetSession(calc);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (int count = 0; count < MAX_EXPRESSIONS; ++count) {
        const std::size_t end = input.find('\0');
        Evaluate(calc, input.substr(0, end));
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
