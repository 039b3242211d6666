// OrvelaCalc: the calculator program. Without arguments it opens the desktop
// calculator, portable in a folder that holds its own "cfg/" or installed beside
// share/orvela-desk/ (InstallLayout); with --eval, --help or --version it works
// on the command line.

#include "calculator/CalculatorApp.h"
#include "calculator/CommandLineMode.h"
#include "engine/RandomGenerator.h"
#include "platform/PlatformFactory.h"
#include "platform/posix/FreedMemory.h"
#include "storage/InstallLayout.h"

#include <filesystem>

#include <iostream>

namespace {

// The folder of this program's file; empty when the system does not tell.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

int RunDesktop() {
    orvela::KeepLargeBlocksOutOfTheHeap();
    std::error_code error_code;
    orvela::SetInstallation(orvela::InstallLayout::Detect(ProgramFolder(),
                                                          std::filesystem::current_path(error_code),
                                                          orvela::XdgEnvironment::FromProcess()));
    std::string error;
    std::unique_ptr<orvela::Platform> platform = orvela::CreatePlatform("sdl", error);
    if (!platform) {
        std::cerr << "OrvelaCalc: " << error << '\n';
        return 1;
    }
    orvela::CalculatorApp app(*platform);
    return app.Run();
}

} // namespace

int main(int argc, char** argv) {
    orvela::RandomGenerator::SeedFromEnvironment();
    if (argc <= 1)
        return RunDesktop();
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
