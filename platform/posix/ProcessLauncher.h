#pragma once
// Starts programs and documents without a shell, so no character of a path or
// an argument is ever interpreted. Children are not waited for; the ones that
// have ended are reaped on later calls (and by Reap) so none stays a zombie.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvela {

class ProcessLauncher {
public:
    // Starts `program` (a file of the working directory when it holds no '/')
    // with these arguments; false when it could not be started.
    bool StartProgram(std::string_view program, const std::vector<std::string>& arguments);
    // Hands a document path or an address to the desktop's default handler
    // (xdg-open); false when there is none: xdg-open is missing or reports a
    // failure within HANDLER_ANSWER_MS (it fails at once when no handler is
    // set up, and a handler that takes the document may go on running).
    bool OpenDocument(std::string_view path_or_address);
    static constexpr int HANDLER_ANSWER_MS = 1000;
    // Collects the children that have ended.
    void Reap();

private:
    // The started child's pid in `child` when given.
    bool Spawn(const std::string& file, const std::vector<std::string>& argv, bool search_path,
               pid_t* started = nullptr);
    std::vector<pid_t> m_children;
};

} // namespace orvela
