/*
 * Probes for a "cfg" directory, first beside the program and then in the installed share folder,
 * and builds the three path strings from the outcome. The files named in those strings are not
 * checked.
 */
#include "agent/AgentLayout.h"

#include "agent/AgentResources.h"

#include <system_error>

namespace orvela::agent {

namespace fs = std::filesystem;

namespace {

constexpr const char* INSTALLED_DATA_FOLDER = "../share/orvela-desk";

bool HoldsConfigFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "cfg", error);
}

} // namespace

AgentLayout AgentLayout::Detect(const fs::path& program_folder) {
    fs::path data = program_folder;
    std::string calculator(CALCULATOR_PROGRAM);
    if (!HoldsConfigFolder(program_folder) &&
        HoldsConfigFolder(program_folder / INSTALLED_DATA_FOLDER)) {
        // Normalising is textual: from /usr/bin the joined path /usr/bin/../share/orvela-desk
        // becomes /usr/share/orvela-desk.
        data = (program_folder / INSTALLED_DATA_FOLDER).lexically_normal();
        calculator = (program_folder / CALCULATOR_FILE_NAME).string();
    }
    return {(data / ICON_PICTURE_FILE).string(), (data / CONFIGURATION_FILE).string(), calculator};
}

} // namespace orvela::agent
