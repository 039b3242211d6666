// Whole-program measurements of the installed calculator on a private X server
// with openbox, each from the installation folder as working directory with a
// session of 100 history entries:
//   - start-up: from the start of the process to its first frame on the screen
//     (reported by ORVELA_TRACE_FIRST_FRAME), median of N starts, beside the
//     same for a bare SDL2 window (the practical limit), and for a session of
//     10,000 history entries (within twice the figure with 100); starts
//     alternate so that all see the same load;
//   - the close of each of those starts, from SIGTERM to the end of the
//     process (10,000 entries within twice the figure with 100); the session
//     files are as the calculator writes them, so a close with nothing new
//     writes nothing, as usual after the background save;
//   - CPU while idle for 20 s, in the full window, the bar, and the bar once its
//     clock shows (utime + stime of /proc/PID/stat, and the exact run time of
//     /proc/PID/schedstat, which the target of 0.05 % is judged by: the
//     stat figures count whole 10 ms ticks);
//   - resident memory (VmRSS, VmHWM of /proc/PID/status);
//   - keystroke to frame: a key sent with XTest, then the next frame presented
//     (ORVELA_TRACE_FRAMES).
// Every instance is closed with SIGTERM, which the program turns into its
// normal close. Not a test: it prints figures and their targets.
//
//   orvela_desktop_bench [--runs N] [--install FOLDER] [--quick]
#include "tests/e2e/XSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int HISTORY_ENTRIES = 100;
constexpr int LARGE_HISTORY_ENTRIES = 10000;
constexpr double LARGE_START_RATIO_TARGET = 2.0;
constexpr double START_TARGET_MS = 60.0;
constexpr double START_RATIO_TARGET = 1.25;
constexpr double IDLE_TARGET_PERCENT = 0.05;
constexpr double RSS_TARGET_MB = 25.0;
constexpr double LATENCY_TARGET_MS = 5.0;

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()))];
}

// A program started by the driver, its standard error read line by line.
class Instance {
public:
    Instance(const std::string& program, const std::string& folder,
             const std::vector<std::pair<std::string, std::string>>& environment) {
        int pipe_ends[2];
        if (pipe2(pipe_ends, O_CLOEXEC) != 0)
            return;
        started = Now();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            for (const auto& [name, value] : environment)
                setenv(name.c_str(), value.c_str(), 1);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(pipe_ends[1], STDERR_FILENO);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipe_ends[1]);
        m_error = pipe_ends[0];
    }
    ~Instance() {
        Close();
        if (m_error >= 0)
            close(m_error);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    pid_t Pid() const { return m_pid; }

    // The time of the next line "LABEL SECONDS" that is later than `after`,
    // waiting until `deadline`.
    std::optional<double> NextMark(const std::string& label, double after, double deadline) {
        for (;;) {
            for (size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
                const std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                if (line.rfind(label + " ", 0) != 0)
                    continue;
                const double time = std::strtod(line.c_str() + label.size() + 1, nullptr);
                if (time > after)
                    return time;
            }
            const double left = deadline - Now();
            if (left <= 0 || m_error < 0)
                return std::nullopt;
            pollfd readable{m_error, POLLIN, 0};
            if (poll(&readable, 1, static_cast<int>(left * 1000) + 1) <= 0)
                continue;
            char buffer[4096];
            const ssize_t count = read(m_error, buffer, sizeof buffer);
            if (count <= 0) {
                close(m_error);
                m_error = -1;
                continue;
            }
            m_pending.append(buffer, static_cast<size_t>(count));
        }
    }

    // Asks the program to end with SIGTERM; true when it ended by itself with status 0.
    bool Close() {
        if (m_pid <= 0)
            return false;
        const double asked = Now();
        kill(m_pid, SIGTERM);
        int status = 0;
        bool ended = false;
        // Looks every millisecond, so the time the close took is exact to that.
        for (int i = 0; i < 5000 && !ended; ++i) {
            ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended)
                Sleep(0.001);
        }
        close_seconds = Now() - asked;
        if (!ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = 0;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool Running() { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

    double started = 0.0;
    // From SIGTERM to the end of the process: the close with its save.
    double close_seconds = 0.0;

private:
    pid_t m_pid = -1;
    int m_error = -1;
    std::string m_pending;
};

struct ProcessTimes {
    double cpu_seconds_stat = 0.0;     // utime + stime, in clock ticks
    double cpu_seconds_schedule = 0.0; // exact run time
};

ProcessTimes ReadTimes(pid_t pid) {
    ProcessTimes times;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t after_name = text.rfind(')');
    if (after_name != std::string::npos) {
        std::istringstream fields(text.substr(after_name + 2));
        std::string field;
        std::vector<std::string> values;
        while (fields >> field)
            values.push_back(field);
        // Fields 14 and 15 of the whole line; the name and the pid come before.
        if (values.size() > 13)
            times.cpu_seconds_stat = (std::stod(values[11]) + std::stod(values[12])) /
                                     static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::ifstream schedule("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    if (schedule >> nanoseconds)
        times.cpu_seconds_schedule = nanoseconds * 1e-9;
    return times;
}

// A "kB" line of /proc/PID/status, in megabytes.
double StatusMegabytes(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
    }
    return 0.0;
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

class DesktopBench {
public:
    DesktopBench(std::string install, int runs, bool quick)
        : m_install(std::move(install)), m_runs(runs), m_quick(quick) {}

    int Run() {
        orvela::XSession session(true);
        if (!session.Ok()) {
            std::fprintf(stderr, "no X session: %s\n", session.Error().c_str());
            return 1;
        }
        if (!Prepare())
            return 1;
        std::printf("X server %s with openbox; installation folder %s; %d history entries\n",
                    session.DisplayName().c_str(), m_install.c_str(), HISTORY_ENTRIES);
        MeasureStarts();
        MeasureIdle();
        MeasureLatency();
        Restore();
        return 0;
    }

private:
    std::string Calculator() const { return m_install + "/OrvelaCalc"; }

    bool Prepare() {
        char folder_template[] = "/tmp/orvela-desktop-bench-XXXXXX";
        if (mkdtemp(folder_template) == nullptr)
            return false;
        m_work = folder_template;
        // The single-instance lock of these calculators lives here.
        setenv("XDG_RUNTIME_DIR", m_work.c_str(), 1);
        for (const char* name : {"save.dat", "skin.dat"}) {
            const fs::path file = fs::path(m_install) / name;
            if (fs::exists(file))
                fs::copy_file(file, m_work / (std::string(name) + ".before"));
        }
        return Encode(false, HISTORY_ENTRIES, m_work / "full.dat") &&
               Encode(true, HISTORY_ENTRIES, m_work / "bar.dat") &&
               Encode(false, LARGE_HISTORY_ENTRIES, m_work / "large.dat") &&
               RewriteByTheCalculator("full.dat") && RewriteByTheCalculator("bar.dat") &&
               RewriteByTheCalculator("large.dat");
    }

    // A session file as the calculator itself writes it, as every file is
    // after its first close: one start and close rewrite it.
    bool RewriteByTheCalculator(const char* name) {
        UseSession(name);
        {
            Instance instance(Calculator(), m_install, {{"ORVELA_TRACE_FIRST_FRAME", "1"}});
            if (!instance.NextMark("first-frame", 0.0, Now() + 10.0) || !instance.Close()) {
                std::fprintf(stderr, "the calculator did not rewrite %s\n", name);
                return false;
            }
        }
        fs::copy_file(fs::path(m_install) / "save.dat", m_work / name,
                      fs::copy_options::overwrite_existing);
        return true;
    }

    void Restore() {
        for (const char* name : {"save.dat", "skin.dat"}) {
            const fs::path kept = m_work / (std::string(name) + ".before");
            const fs::path file = fs::path(m_install) / name;
            std::error_code ignored;
            if (fs::exists(kept))
                fs::copy_file(kept, file, fs::copy_options::overwrite_existing, ignored);
            else
                fs::remove(file, ignored);
        }
        std::error_code ignored;
        fs::remove_all(m_work, ignored);
    }

    // A session with `entries` history entries, written with orvela-tool.
    bool Encode(bool bar, int entries, const fs::path& target) {
        std::ostringstream text;
        text << "Game = {\n\tOptions = {\n";
        text << "\t\tEnterFieldString=\"sqrt(2)*pi+1\"\n";
        text << "\t\tHistoryNumber=" << entries << "\n";
        for (int i = 0; i < entries; ++i) {
            text << "\t\tHistoryList_" << i << "=\"" << i << "*3+sin(" << i << ")\"\n";
            text << "\t\tHistoryVal_" << i << "=\"" << i * 3 << ".5\"\n";
        }
        text << "\t\tSuperMin = {\n\t\t\tSuperMin=" << (bar ? 1 : 0) << "\n\t\t}\n";
        text << "\t}\n}\n";
        const fs::path plain = m_work / "session.txt";
        std::ofstream(plain) << text.str();
        const int status = orvela::XSession::Run(
            {m_install + "/orvela-tool", "settings", "encode", plain.string(), target.string()});
        if (status != 0)
            std::fprintf(stderr, "orvela-tool settings encode failed (%d)\n", status);
        return status == 0;
    }

    void UseSession(const char* name) {
        fs::copy_file(m_work / name, fs::path(m_install) / "save.dat",
                      fs::copy_options::overwrite_existing);
        std::error_code ignored;
        fs::remove(fs::path(m_install) / "skin.dat", ignored);
    }

    // One start: the seconds to its first frame, or nothing.
    // The seconds the close took in `close_seconds`, when given.
    std::optional<double> TimeStart(const std::string& program, bool* closed_cleanly,
                                    double* close_seconds = nullptr) {
        Instance instance(program, m_install, {{"ORVELA_TRACE_FIRST_FRAME", "1"}});
        const auto frame = instance.NextMark("first-frame", 0.0, Now() + 10.0);
        Sleep(0.05);
        *closed_cleanly = instance.Close();
        if (close_seconds)
            *close_seconds = instance.close_seconds;
        if (!frame)
            return std::nullopt;
        return *frame - instance.started;
    }

    void MeasureStarts() {
        std::vector<double> calculator, large, bare, closes, large_closes;
        int clean_closes = 0, failures = 0;
        // One start of each first, unmeasured: disk caches and font caches warm.
        bool ignored = false;
        UseSession("full.dat");
        TimeStart(Calculator(), &ignored);
        TimeStart(ORVELA_BARE_WINDOW, &ignored);
        for (int run = 0; run < m_runs; ++run) {
            UseSession("full.dat");
            bool clean = false;
            double close = 0.0;
            if (auto seconds = TimeStart(Calculator(), &clean, &close))
                calculator.push_back(*seconds);
            else
                ++failures;
            clean_closes += clean;
            if (clean)
                closes.push_back(close);
            Sleep(0.1);
            UseSession("large.dat");
            bool large_clean = false;
            double large_close = 0.0;
            if (auto seconds = TimeStart(Calculator(), &large_clean, &large_close))
                large.push_back(*seconds);
            else
                ++failures;
            if (large_clean)
                large_closes.push_back(large_close);
            Sleep(0.1);
            bool bare_clean = false;
            if (auto seconds = TimeStart(ORVELA_BARE_WINDOW, &bare_clean))
                bare.push_back(*seconds);
            else
                ++failures;
            Sleep(0.1);
        }
        const double app_median = Median(calculator);
        const double bare_median = Median(bare);
        std::printf("\nstart-up, process start to first frame on screen (median of %zu / %zu):\n",
                    calculator.size(), bare.size());
        std::printf("  OrvelaCalc      %s (min %s, max %s)\n", Milliseconds(app_median).c_str(),
                    Milliseconds(Percentile(calculator, 0)).c_str(),
                    Milliseconds(Percentile(calculator, 1)).c_str());
        const double large_median = Median(large);
        std::printf("  with %d entries %s (min %s, max %s); within %.0f x: %s\n",
                    LARGE_HISTORY_ENTRIES, Milliseconds(large_median).c_str(),
                    Milliseconds(Percentile(large, 0)).c_str(),
                    Milliseconds(Percentile(large, 1)).c_str(), LARGE_START_RATIO_TARGET,
                    Verdict(large_median < LARGE_START_RATIO_TARGET * app_median));
        std::printf("  bare SDL window %s (min %s, max %s)\n", Milliseconds(bare_median).c_str(),
                    Milliseconds(Percentile(bare, 0)).c_str(),
                    Milliseconds(Percentile(bare, 1)).c_str());
        const double ratio = bare_median > 0 ? app_median / bare_median : 0.0;
        std::printf("  below %.0f ms: %s; ratio %.2f, below %.2f: %s\n", START_TARGET_MS,
                    Verdict(app_median * 1000 < START_TARGET_MS), ratio, START_RATIO_TARGET,
                    Verdict(ratio < START_RATIO_TARGET));
        std::printf("  closed cleanly by SIGTERM: %d of %d; starts without a frame: %d\n",
                    clean_closes, m_runs, failures);
        std::printf("  galculator: %s\n",
                    orvela::XSession::Run({"sh", "-c", "command -v galculator >/dev/null"}) == 0
                        ? "installed, not measured by this driver"
                        : "not installed, skipped");
        const double close_median = Median(closes);
        const double large_close_median = Median(large_closes);
        std::printf("close, SIGTERM to the end of the process with the session saved (median):\n"
                    "  %d entries %s; %d entries %s; within %.0f x: %s\n",
                    HISTORY_ENTRIES, Milliseconds(close_median).c_str(), LARGE_HISTORY_ENTRIES,
                    Milliseconds(large_close_median).c_str(), LARGE_START_RATIO_TARGET,
                    Verdict(large_close_median < LARGE_START_RATIO_TARGET * close_median));
    }

    // CPU share of one core over `seconds`, measured from `delay` after the first frame.
    void IdleOnce(const char* label, const char* session, double delay, double seconds) {
        UseSession(session);
        Instance instance(Calculator(), m_install, {{"ORVELA_TRACE_FIRST_FRAME", "1"}});
        if (!instance.NextMark("first-frame", 0.0, Now() + 10.0)) {
            std::printf("  %-22s no first frame\n", label);
            return;
        }
        Sleep(delay);
        const ProcessTimes before = ReadTimes(instance.Pid());
        const double from = Now();
        Sleep(seconds);
        const ProcessTimes after = ReadTimes(instance.Pid());
        const double span = Now() - from;
        const double rss = StatusMegabytes(instance.Pid(), "VmRSS");
        const double peak = StatusMegabytes(instance.Pid(), "VmHWM");
        const bool running = instance.Running();
        const double stat_percent = (after.cpu_seconds_stat - before.cpu_seconds_stat) / span * 100;
        const double exact_percent =
            (after.cpu_seconds_schedule - before.cpu_seconds_schedule) / span * 100;
        std::printf("  %-22s %.3f %% (stat), %.3f %% (schedstat) at most %.2f %%: %s; "
                    "VmRSS %.1f MB (peak %.1f) below %.0f MB: %s%s\n",
                    label, stat_percent, exact_percent, IDLE_TARGET_PERCENT,
                    Verdict(exact_percent <= IDLE_TARGET_PERCENT && running), rss, peak,
                    RSS_TARGET_MB, Verdict(rss < RSS_TARGET_MB && rss > 0),
                    running ? "" : " (the calculator had ended!)");
    }

    void MeasureIdle() {
        const double seconds = m_quick ? 3.0 : 20.0;
        std::printf("\nidle for %.0f s, CPU share of one core and resident memory:\n", seconds);
        IdleOnce("full window", "full.dat", 1.0, seconds);
        IdleOnce("bar", "bar.dat", 1.0, seconds);
        if (!m_quick)
            IdleOnce("bar showing its clock", "bar.dat", 31.0, seconds);
    }

    void MeasureLatency() {
        UseSession("full.dat");
        Instance instance(Calculator(), m_install,
                          {{"ORVELA_TRACE_FIRST_FRAME", "1"}, {"ORVELA_TRACE_FRAMES", "1"}});
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr || !instance.NextMark("first-frame", 0.0, Now() + 10.0)) {
            std::printf("\nkeystroke to frame: no calculator\n");
            if (display != nullptr)
                XCloseDisplay(display);
            return;
        }
        Sleep(0.5);
        const int strokes = m_quick ? 10 : 40;
        std::vector<double> latencies;
        int missing = 0;
        unsigned seed = 12345;
        for (int i = 0; i < strokes; ++i) {
            // Strokes at varied moments of the program's 30 ms tick.
            seed = seed * 1103515245 + 12345;
            Sleep(0.12 + (seed >> 16) % 100 / 1000.0);
            const KeySym symbol = i % 4 == 3 ? XK_BackSpace : XK_7;
            const auto key = XKeysymToKeycode(display, symbol);
            const double sent = Now();
            XTestFakeKeyEvent(display, key, True, CurrentTime);
            XFlush(display);
            const auto frame = instance.NextMark("frame", sent, sent + 0.5);
            XTestFakeKeyEvent(display, key, False, CurrentTime);
            XFlush(display);
            if (frame)
                latencies.push_back(*frame - sent);
            else
                ++missing;
        }
        XCloseDisplay(display);
        std::printf("\nkeystroke to frame (%zu strokes, %d without a frame):\n", latencies.size(),
                    missing);
        const double median = Median(latencies);
        std::printf("  median %s, 90th percentile %s, max %s; median below %.0f ms: %s\n",
                    Milliseconds(median).c_str(), Milliseconds(Percentile(latencies, 0.9)).c_str(),
                    Milliseconds(Percentile(latencies, 1)).c_str(), LATENCY_TARGET_MS,
                    Verdict(median * 1000 < LATENCY_TARGET_MS));
    }

    std::string m_install;
    int m_runs;
    bool m_quick;
    fs::path m_work;
};

} // namespace

int main(int argc, char** argv) {
    std::string install = ORVELA_INSTALL_DIR;
    int runs = 20;
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--install" && i + 1 < argc)
            install = argv[++i];
        else if (argument == "--quick")
            quick = true;
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--install FOLDER] [--quick]\n", argv[0]);
            return 2;
        }
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    return DesktopBench(install, runs, quick).Run();
}
