#pragma once
// A private X server for one test program: Xvfb on a free display number far
// above the usual ones (so parallel tests never collide), optionally with the openbox window
// manager, and DISPLAY pointing at it for this process and its children.
// Stops both when destroyed.

#include <string>
#include <sys/types.h>
#include <vector>

namespace orvela {

class XSession {
public:
    // Whether Xvfb can be found on PATH.
    static bool ServerAvailable();
    // Starts the server (and the window manager); Ok() tells whether it worked.
    explicit XSession(bool with_window_manager);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }
    const std::string& DisplayName() const { return m_display_name; }

    // Runs a program to its end, with its standard output collected; returns its exit status.
    static int Run(const std::vector<std::string>& argv, std::string* output = nullptr);
    // Starts a program without waiting, its output discarded, ended with this
    // process; its pid.
    static pid_t Start(const std::vector<std::string>& argv);

private:
    bool StartServer();
    bool TryServer(int number);
    bool StartWindowManager();

    bool m_ok = false;
    std::string m_error;
    std::string m_display_name;
    pid_t m_server = 0;
    pid_t m_window_manager = 0;
    int m_display_pipe = -1;
};

} // namespace orvela
