// OrvelaCalc: the calculator program. With --eval it evaluates expressions
// on the command line; without options it reads expressions from standard
// input, one per line.

#include "calculator/CommandLineMode.h"
#include "engine/RandomGenerator.h"

#include <iostream>

int main(int argc, char** argv) {
    orvela::RandomGenerator::SeedFromEnvironment();
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = orvela::CommandLineMode::ParseArguments(arguments, error);
    if (!options) {
        std::cerr << "OrvelaCalc: " << error << '\n';
        orvela::CommandLineMode::PrintUsage(std::cerr);
        return 2;
    }
    orvela::CommandLineMode mode;
    return mode.Run(*options, std::cin, std::cout, std::cerr);
}
