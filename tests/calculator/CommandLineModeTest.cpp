/*
 * Drives the command line mode from argument lists through parsing to the printed text and the
 * exit status. Each run parses its arguments first and then hands the options to a mode object of
 * its own, which reads and writes string streams. Refused arguments are tested on the parser
 * alone.
 */
#include "calculator/CommandLineMode.h"

#include <gtest/gtest.h>
#include <sstream>

namespace orvela {
namespace {

struct RunResult {
    int status;
    std::string output;
};

RunResult RunWith(std::vector<std::string_view> arguments, const std::string& input = "") {
    std::string error;
    auto options = CommandLineMode::ParseArguments(arguments, error);
    EXPECT_TRUE(options.has_value()) << error;
    // EXPECT_TRUE does not stop the function, so the empty optional must be caught here before it
    // is dereferenced; -1 matches no status the tests expect.
    if (!options) {
        return {-1, error};
    }
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CommandLineMode mode;
    int status = mode.Run(*options, in, out, err);
    return {status, out.str()};
}

TEST(CommandLineModeTest, PrintsOneResultPerExpression) {
    struct Row {
        std::vector<std::string_view> arguments;
        const char* output;
        int status;
    };
    // A prefix in the expression wins over --base: "@5" prints 101 in binary although 16 is asked
    // for. In base 2 the exponent is binary too, so 2^40 ends in 101000, which is 32+8.
    const Row rows[] = {
        {{"--eval", "1/3"}, "0.33333333333333\n", 0},
        {{"--eval", "1/3", "--width", "13"}, "0.33333333333\n", 0},
        {{"--eval", "255", "--base", "16", "--width", "13"}, "ff\n", 0},
        {{"--eval", "#255"}, "ff\n", 0},
        {{"--base", "16", "--eval", "@5"}, "101\n", 0},
        {{"--eval", "  #  255"}, "ff\n", 0},
        {{"--eval", "2^40", "--base", "2"}, "1^+101000\n", 0},
        {{"--eval", "1/0"}, "error: division by zero\n", 1},
        {{"--eval", "2+"}, "error: missing primary term\n", 1},
        {{"--eval", ""}, "error: empty string\n", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.output);
        RunResult result = RunWith(row.arguments);
        EXPECT_EQ(result.output, row.output);
        EXPECT_EQ(result.status, row.status);
    }
}

TEST(CommandLineModeTest, KeepsVariablesAcrossLinesOfStandardInput) {
    // "v" gives the last good result: 10+1 = 11, and after the failed 1/0 it is still 11. One
    // failed line makes the status 1 even though a later line succeeds.
    RunResult result = RunWith({"--eval", "-"}, "x=5\nx*2\nv+1\r\n1/0\nv\n");
    EXPECT_EQ(result.output, "5\n10\n11\nerror: division by zero\n11\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(RunWith({"--eval", "-"}, "1\n2\n").status, 0);
}

TEST(CommandLineModeTest, AnswersHelpAndVersion) {
    EXPECT_NE(RunWith({"--help"}).output.find("--eval"), std::string::npos);
    EXPECT_EQ(RunWith({"--version"}).output.rfind("OrvelaCalc ", 0), 0u);
}

TEST(CommandLineModeTest, RejectsBadOptions) {
    for (std::vector<std::string_view> arguments : std::vector<std::vector<std::string_view>>{
             {"--width", "0"}, {"--width", "26"}, {"--base", "8"}, {"--eval"}, {"--frobnicate"}}) {
        std::string error;
        EXPECT_FALSE(CommandLineMode::ParseArguments(arguments, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace orvela
