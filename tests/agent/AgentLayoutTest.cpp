/*
 * Builds a throwaway directory tree with several install layouts and checks which data folder and
 * calculator command AgentLayout::Detect derives from the program's folder. The expected paths are
 * made by joining the temporary root with the folders of a table row.
 */
#include "agent/AgentLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvela::agent {
namespace {

namespace fs = std::filesystem;

TEST(AgentLayoutTest, FindsItsDataAndTheCalculatorInEitherLayout) {
    // mkdtemp overwrites the X's in place, so the pattern must be a mutable string and is read
    // back afterwards.
    std::string pattern = (fs::temp_directory_path() / "orvela-agent-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    for (const char* folder : {"/desk/cfg", "/usr/bin", "/usr/share/orvela-desk/cfg",
                               "/both/bin/cfg", "/both/share/orvela-desk/cfg", "/bare/bin"})
        fs::create_directories(root + folder);
    struct Case {
        const char* name;
        const char* program_folder;
        const char* data_folder;
        std::string calculator;
    };
    // A cfg folder beside the program selects "./OrvelaCalc"; data found under share selects the
    // calculator by absolute path in the program's folder. With no data at all, the program's
    // folder is still the answer.
    const Case cases[] = {
        {"portable", "/desk", "/desk", "./OrvelaCalc"},
        {"installed", "/usr/bin", "/usr/share/orvela-desk", root + "/usr/bin/OrvelaCalc"},
        {"its own cfg/ wins", "/both/bin", "/both/bin", "./OrvelaCalc"},
        {"no data anywhere", "/bare/bin", "/bare/bin", "./OrvelaCalc"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const AgentLayout layout = AgentLayout::Detect(root + row.program_folder);
        EXPECT_EQ(layout.icon_picture, root + row.data_folder + "/OrvelaAgent.png");
        EXPECT_EQ(layout.configuration, root + row.data_folder + "/cfg/Config.xml");
        EXPECT_EQ(layout.calculator_program, row.calculator);
    }
    fs::remove_all(root);
}

} // namespace
} // namespace orvela::agent
