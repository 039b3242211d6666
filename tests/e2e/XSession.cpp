#include "tests/e2e/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orvela {

namespace {

std::vector<char*> Pointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

void Stop(pid_t& child) {
    if (child <= 0)
        return;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
        std::fprintf(stderr, "XSession: child %d ended early, status %d\n", child, status);
        child = 0;
        return;
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 200 && waitpid(child, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    child = 0;
}

} // namespace

bool XSession::ServerAvailable() {
    return Run({"sh", "-c", "command -v Xvfb >/dev/null"}) == 0;
}

pid_t XSession::Start(const std::vector<std::string>& argv) {
    std::vector<char*> pointers = Pointers(argv);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // The server and the window manager must not outlive a test that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        // Their chatter must not reach the test's output: a reader of that output
        // that stops early would end them with SIGPIPE.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(pointers[0], pointers.data());
        _exit(127);
    }
    return child;
}

int XSession::Run(const std::vector<std::string>& argv, std::string* output) {
    int pipe_ends[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr) {
        if (pipe2(pipe_ends, O_CLOEXEC) != 0)
            return -1;
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    }
    std::vector<char*> pointers = Pointers(argv);
    pid_t child = 0;
    const int result =
        posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr) {
        close(pipe_ends[1]);
        char buffer[4096];
        ssize_t count = 0;
        while (result == 0 && (count = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
            output->append(buffer, static_cast<size_t>(count));
        close(pipe_ends[0]);
    }
    if (result != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

XSession::XSession(bool with_window_manager) {
    m_ok = StartServer() && (!with_window_manager || StartWindowManager());
}

XSession::~XSession() {
    Stop(m_window_manager);
    Stop(m_server);
    if (m_display_pipe >= 0)
        close(m_display_pipe);
}

bool XSession::StartServer() {
    // Display numbers far above the usual ones, varied by process, so that our
    // servers meet neither a desktop nor the servers of other test programs.
    std::random_device random;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int number = 200 + static_cast<int>(random() % 800);
        if (TryServer(number))
            return true;
    }
    m_error = "Xvfb did not start";
    return false;
}

bool XSession::TryServer(int number) {
    // Xvfb writes the display number to this pipe once it accepts connections.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return false;
    fcntl(pipe_ends[0], F_SETFD, FD_CLOEXEC);
    const std::string name = ":" + std::to_string(number);
    m_server = Start({"Xvfb", name, "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0",
                      "1024x768x24", "-nolisten", "tcp", "-noreset"});
    close(pipe_ends[1]);
    std::string written;
    pollfd ready{pipe_ends[0], POLLIN, 0};
    while (m_server > 0 && poll(&ready, 1, 10000) > 0) {
        char c = 0;
        if (read(pipe_ends[0], &c, 1) != 1 || c == '\n')
            break;
        written.push_back(c);
    }
    if (written.empty()) { // the number was taken: the server gave up
        close(pipe_ends[0]);
        Stop(m_server);
        return false;
    }
    // The read end stays open while the server runs: a write of the server to a
    // closed pipe would end it with SIGPIPE.
    m_display_pipe = pipe_ends[0];
    m_display_name = name;
    setenv("DISPLAY", m_display_name.c_str(), 1);
    return true;
}

bool XSession::StartWindowManager() {
    m_window_manager = Start({"openbox", "--sm-disable"});
    Display* display = XOpenDisplay(m_display_name.c_str());
    if (display == nullptr) {
        m_error = "cannot connect to " + m_display_name;
        return false;
    }
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool running = false;
    for (int i = 0; i < 500 && !running; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            running = count == 1;
            XFree(data);
        }
        if (!running)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The property appears before openbox is done starting, and a window mapped
    // while it starts can be missed and stay unmapped for good. A probe window
    // that it maps shows that it is ready; a missed probe is followed by another.
    bool mapped = false;
    for (int probe_number = 0; running && !mapped && probe_number < 10; ++probe_number) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = StructureNotifyMask;
        Window probe =
            XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWEventMask, &attributes);
        XMapWindow(display, probe);
        XFlush(display);
        XEvent event;
        for (int i = 0; i < 50 && !mapped; ++i) {
            mapped = XCheckTypedWindowEvent(display, probe, MapNotify, &event);
            if (!mapped)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
    }
    XCloseDisplay(display);
    if (!mapped)
        m_error = running ? "openbox does not map windows" : "openbox did not start";
    return mapped;
}

} // namespace orvela
