#pragma once
// Starts programs of the working directory without a shell and collects them
// when they end. A SIGCHLD handler writes to a pipe whose reading end the
// event loop waits on, so an ended child wakes the loop and never stays a
// zombie. One per process.

#include <string>
#include <sys/types.h>
#include <vector>

namespace orvela::agent {

class ProgramStarter {
public:
    ProgramStarter();
    ~ProgramStarter();
    ProgramStarter(const ProgramStarter&) = delete;
    ProgramStarter& operator=(const ProgramStarter&) = delete;

    // Starts `path` with no arguments in a session of its own; false when it could not start.
    bool Start(const std::string& path);
    // Collects the children that have ended and empties the wake-up pipe.
    void Reap();
    // Readable when a child has ended; -1 when the pipe could not be made.
    int WakeDescriptor() const { return m_wake_read; }

private:
    std::vector<pid_t> m_children;
    int m_wake_read = -1;
};

} // namespace orvela::agent
