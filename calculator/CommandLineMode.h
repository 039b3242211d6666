#pragma once
// The calculator without a window: evaluates expressions given on the command
// line or read from standard input and prints each result as the indicator
// would show it (FormatNumber, style Auto), or "error: " and the message.
// Shares the evaluator and formatting with the desktop calculator.

#include "engine/OCalc.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class CommandLineMode {
public:
    struct Options {
        bool help = false;
        bool version = false;
        bool evaluate = false;
        std::string expression; // "-" reads standard input
        int width = 25;
        int base = 10;
    };

    // Parses the arguments after the program name; nullopt with a message in
    // error when they are not understood.
    static std::optional<Options> ParseArguments(const std::vector<std::string_view>& arguments,
                                                 std::string& error);

    // Evaluates one expression text; returns the line to print (without line
    // break) and whether it was a result rather than an error.
    std::string EvaluateLine(std::string_view text, int width, int base, bool& succeeded);

    // Runs the mode; returns the process exit status.
    int Run(const Options& options, std::istream& input, std::ostream& output,
            std::ostream& errors);

    static void PrintUsage(std::ostream& output);

private:
    OCalc m_calc;
};

} // namespace orvela
