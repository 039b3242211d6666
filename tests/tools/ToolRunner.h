#pragma once
// Runs the built orvela-tool as a user would, for the tool's tests.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace orvela::testing {

struct ToolResult {
    int status = -1;
    std::string output;
};

// Runs orvela-tool with arguments that the tests build from their own temporary paths.
inline ToolResult RunTool(const std::string& arguments) {
    std::string command = std::string("'") + ORVELA_TOOL_PATH + "' " + arguments + " 2>/dev/null";
    ToolResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

} // namespace orvela::testing
