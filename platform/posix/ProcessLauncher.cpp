// ProcessLauncher: posix_spawn of programs and of xdg-open.
#include "platform/posix/ProcessLauncher.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace orvela {

namespace {
constexpr int ANSWER_POLL_MS = 10;
} // namespace

bool ProcessLauncher::Spawn(const std::string& file, const std::vector<std::string>& argv,
                            bool search_path, pid_t* started) {
    Reap();
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    // The child gets a session of its own: closing this program's terminal or
    // process group must not end the program it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Nor may it inherit the signals this program holds back for a moment
    // (the event loop holds SIGTERM while it dispatches).
    sigset_t no_signals;
    sigemptyset(&no_signals);
    posix_spawnattr_setsigmask(&attributes, &no_signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int result =
        search_path
            ? posix_spawnp(&child, file.c_str(), nullptr, &attributes, pointers.data(), environ)
            : posix_spawn(&child, file.c_str(), nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        return false;
    if (started != nullptr)
        *started = child;
    else
        m_children.push_back(child);
    return true;
}

bool ProcessLauncher::StartProgram(std::string_view program,
                                   const std::vector<std::string>& arguments) {
    if (program.empty())
        return false;
    std::string file(program);
    if (file.find('/') == std::string::npos)
        file = "./" + file;
    std::vector<std::string> argv{file};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Spawn(file, argv, false);
}

bool ProcessLauncher::OpenDocument(std::string_view path_or_address) {
    if (path_or_address.empty())
        return false;
    std::string target(path_or_address);
    // A leading '-' would be read as an option of the handler.
    if (target[0] == '-')
        target = "./" + target;
    pid_t child = 0;
    if (!Spawn("xdg-open", {"xdg-open", target}, true, &child))
        return false;
    for (int waited = 0; waited < HANDLER_ANSWER_MS; waited += ANSWER_POLL_MS) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(ANSWER_POLL_MS));
    }
    // Still running: a handler has the document; it is reaped later.
    m_children.push_back(child);
    return true;
}

void ProcessLauncher::Reap() {
    std::erase_if(m_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace orvela
