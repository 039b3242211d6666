/*
 * Starts programs in sessions of their own and collects their exit states without blocking. When a
 * child ends, the SIGCHLD handler writes a byte into a pipe, whose read end becomes readable; Reap
 * empties the pipe and then asks after each child.
 */
#include "agent/ProgramStarter.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvela::agent {

namespace {

volatile sig_atomic_t s_wake_write = -1;

void OnChildEnded(int) {
    // write may change errno, which the interrupted code might be about to read.
    const int saved_errno = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up; nothing is lost when this one fails.
    [[maybe_unused]] const ssize_t written = s_wake_write >= 0 ? write(s_wake_write, &byte, 1) : 0;
    errno = saved_errno;
}

} // namespace

ProgramStarter::ProgramStarter() {
    int ends[2];
    // Non-blocking at both ends: the handler must not hang on a full pipe, nor Reap on an empty
    // one.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_wake_read = ends[0];
    s_wake_write = ends[1];
    struct sigaction action {};
    action.sa_handler = &OnChildEnded;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
}

ProgramStarter::~ProgramStarter() {
    // The handler goes first, so that no signal writes to a closed descriptor.
    signal(SIGCHLD, SIG_DFL);
    if (m_wake_read >= 0) {
        close(s_wake_write);
        s_wake_write = -1;
        close(m_wake_read);
    }
}

bool ProgramStarter::Start(const std::string& path) {
    Reap();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // A session of its own: the calculator must outlive the agent's terminal or process group.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int result = posix_spawn(&child, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        return false;
    m_children.push_back(child);
    return true;
}

void ProgramStarter::Reap() {
    char buffer[64];
    // Drained before the children are checked: one that ends in between leaves a fresh byte, so
    // its wake-up is not lost.
    while (m_wake_read >= 0 && read(m_wake_read, buffer, sizeof buffer) > 0) {
    }
    // Zero means still running and stays listed; a pid (ended) or -1 (nothing to wait for) is
    // removed.
    std::erase_if(m_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace orvela::agent
