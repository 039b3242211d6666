#pragma once
// Where the agent finds its icon's picture, the program's configuration and the
// calculator. Portable (the agent's folder holds "cfg/"): the picture and the
// configuration beside the agent, and the calculator started as "./OrvelaCalc"
// from the working folder, which is the installation folder. Installed (the
// agent in <prefix>/bin/ beside <prefix>/share/orvela-desk/cfg/): the picture and
// the configuration in share/orvela-desk/ and the calculator beside the agent.

#include <filesystem>
#include <string>

namespace orvela::agent {

struct AgentLayout {
    std::string icon_picture;
    std::string configuration;
    std::string calculator_program;

    // The layout of an agent whose program file lies in `program_folder`;
    // portable when neither layout's "cfg/" is there.
    static AgentLayout Detect(const std::filesystem::path& program_folder);
};

} // namespace orvela::agent
