/*
 * Turns the program arguments into Options and carries them out as one of four jobs: usage,
 * version, a single expression, or a loop over the input lines. ParseArguments comes first and
 * checks the ranges of width and base that EvaluateLine relies on. Both evaluating jobs go through
 * EvaluateLine and the same m_calc, which is why variables set on one line are there on the next.
 */
#include "calculator/CommandLineMode.h"

#include "engine/NumberFormat.h"

#include <charconv>
#include <istream>
#include <ostream>

namespace orvela {

namespace {

constexpr const char* VERSION_TEXT = "OrvelaCalc 0.1.0";

// The whole text must be the number: "12x" stops at the x and is refused, and so are an empty
// text, a leading "+" or blank, and a value too large for int.
bool ParseInt(std::string_view text, int& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The display base an expression asks for: "#" shows base 16, "@" base 2.
int DisplayBase(std::string_view text, int base) {
    std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    // A blank text has no first character to test and keeps the base asked for.
    if (first == std::string_view::npos) {
        return base;
    }
    if (text[first] == '#') {
        return 16;
    }
    return text[first] == '@' ? 2 : base;
}

} // namespace

std::optional<CommandLineMode::Options>
CommandLineMode::ParseArguments(const std::vector<std::string_view>& arguments,
                                std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // An option that lacks its value falls through to the last branch. A value is taken as it
        // stands, so "--eval --help" evaluates the text "--help".
        bool has_value = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--eval" && has_value) {
            options.evaluate = true;
            options.expression = arguments[++i];
        } else if (argument == "--width" && has_value) {
            if (!ParseInt(arguments[++i], options.width) || options.width < 1 ||
                options.width > MAX_FORMAT_WIDTH) {
                error = "--width needs a number from 1 to 25";
                return std::nullopt;
            }
        } else if (argument == "--base" && has_value) {
            if (!ParseInt(arguments[++i], options.base) ||
                (options.base != 10 && options.base != 16 && options.base != 2)) {
                error = "--base needs 10, 16 or 2";
                return std::nullopt;
            }
        } else {
            error = "unknown or incomplete option: " + std::string(argument);
            return std::nullopt;
        }
    }
    return options;
}

std::string CommandLineMode::EvaluateLine(std::string_view text, int width, int base,
                                          bool& succeeded) {
    succeeded = false;
    if (m_calc.Compile(text) != 0) {
        return "error: " + std::string(m_calc.CompileErrorText());
    }
    double value = m_calc.Run();
    // The error state is asked of the class, not of m_calc, so it is read straight after Run,
    // before another evaluation can change it.
    if (OCalc::MathErrorCount() != 0) {
        return "error: " + std::string(OCalc::MathErrorText());
    }
    // One place more than the widest result, for the closing zero that the conversion to
    // std::string needs.
    char buffer[MAX_FORMAT_WIDTH + 1];
    FormatNumber(value, buffer, width, DisplayBase(text, base), FormatStyle::Auto);
    succeeded = true;
    return buffer;
}

// Help wins over version, and both win over evaluating.
int CommandLineMode::Run(const Options& options, std::istream& input, std::ostream& output,
                         std::ostream& errors) {
    if (options.help) {
        PrintUsage(output);
        return 0;
    }
    if (options.version) {
        output << VERSION_TEXT << '\n';
        return 0;
    }
    bool succeeded = false;
    if (options.evaluate && options.expression != "-") {
        output << EvaluateLine(options.expression, options.width, options.base, succeeded) << '\n';
        return succeeded ? 0 : 1;
    }
    // A failed line does not end the loop: of three lines with a bad second one, all three are
    // answered and the status is 1. Empty input gives 0.
    bool all_succeeded = true;
    std::string line;
    while (std::getline(input, line)) {
        // getline removes only the line feed, so the carriage return of a CR LF line end is cut
        // here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        output << EvaluateLine(line, options.width, options.base, succeeded) << '\n';
        all_succeeded = all_succeeded && succeeded;
    }
    output.flush();
    (void)errors;
    return all_succeeded ? 0 : 1;
}

void CommandLineMode::PrintUsage(std::ostream& output) {
    output << "Usage: OrvelaCalc [--eval EXPRESSION|-] [--width N] [--base 10|16|2]\n"
              "       OrvelaCalc --help | --version\n"
              "\n"
              "Without options OrvelaCalc opens the desktop calculator; run it from its\n"
              "installation folder.\n"
              "\n"
              "  --eval EXPRESSION  print the result of one expression\n"
              "  --eval -           read one expression per line from standard input;\n"
              "                     variables (v included) persist from line to line\n"
              "  --width N          characters of the result, 1 to 25 (default 25)\n"
              "  --base B           display base 10, 16 or 2 (default 10); an expression\n"
              "                     that begins with \"#\" shows base 16, with \"@\" base 2\n"
              "\n"
              "Errors print \"error: \" and the message; the exit status is then 1.\n";
}

} // namespace orvela
