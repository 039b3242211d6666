// A scripted session of use on a private X server with openbox: the tray agent
// and the installed calculator, driven by random but repeatable steps (typing
// and Enter, copying the result, panels, the menu, the bar, a skin change that
// the agent restarts, both games played by random taps). In the sanitizer
// build, AddressSanitizer and LeakSanitizer write any report into the test's
// folder. At the end both programs must still run and no report may exist. In
// the normal build, the calculator's resident size at rest at the end must lie
// within 5 % of that at the first sixth of the run (skin changes, which restart
// the calculator, come only in the first twelfth), beside what the history
// entries entered in between hold: the history has no length limit, so the
// user's own entries are the one growth allowed. What an entry holds is
// measured on the same calculator at the end, by entering more of them.
//
// ORVELA_SOAK_SECONDS sets the length (120 by default; scripts/soak.sh runs an
// hour in both builds), ORVELA_SOAK_SEED the random steps. The resident size is
// judged on runs of ten minutes and more.

#include <gtest/gtest.h>

#include "calculator/RunLog.h"
#include "tests/calculator/CalculatorDesktopFixture.h"

#include <cstdio>
#include <deque>
#include <random>

namespace orvela {
namespace {

constexpr int FLAT_MEMORY_MIN_SECONDS = 600;

// Under the sanitizers the resident size also holds their own bookkeeping, which
// only grows with the run: a stack trace for every distinct place that
// allocated, kept for reports, and pools per size that are never handed to
// other sizes. It is printed there, and judged in the normal build.
#if ORVELA_SOAK_UNDER_SANITIZERS
constexpr bool JUDGES_FLAT_MEMORY = false;
#else
constexpr bool JUDGES_FLAT_MEMORY = true;
#endif

using namespace std::chrono_literals;
using namespace orvela::testing;
namespace fs = std::filesystem;

int SoakSeconds() {
    const char* text = std::getenv("ORVELA_SOAK_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 120;
}

unsigned SoakSeed() {
    const char* text = std::getenv("ORVELA_SOAK_SEED");
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261214u;
}

double EpochSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The last lines of a text file.
std::string LastLines(const fs::path& file, std::size_t count) {
    std::ifstream in(file);
    std::deque<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (lines.size() > count)
            lines.pop_front();
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A figure of /proc/PID/status in megabytes: "VmRSS", or its parts "RssAnon"
// (heap, stacks, anonymous maps) and "RssFile" (pages of the program and its libraries).
double StatusMegabytes(pid_t process, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    return 0.0;
}

double ResidentMegabytes(pid_t process) {
    return StatusMegabytes(process, "VmRSS");
}

// An entry holds two short texts in a few places (the main window, the panel,
// the settings store); more than this per entry would be a leak of its own.
constexpr double MAX_MEGABYTES_PER_ENTRY = 2048.0 / (1024.0 * 1024.0);
constexpr int CALIBRATION_ENTRIES = 500;

class SoakTest : public CalculatorDesktopFixture {
protected:
    void SetUp() override {
        // Reports of the sanitizers go to files here; a small quarantine fills
        // within seconds, so that resident sizes compare. The count of leaks
        // suppressed (in system libraries) is no report.
        m_reports = fs::path(m_folder.Path()) / "sanitizer";
        setenv("ASAN_OPTIONS",
               ("log_path=" + m_reports.string() + ":quarantine_size_mb=1:detect_leaks=1").c_str(),
               1);
        setenv("LSAN_OPTIONS", "print_suppressions=0", 1);
        CalculatorDesktopFixture::SetUp();
        m_folder.AddGames();
        // Every change of the active window, with the time it came, for the
        // message of a soak that lost the calculator.
        m_focus_log = fs::path(m_folder.Path()) / "active-windows.log";
        XSession::Start({"sh", "-c",
                         "xprop -root -spy _NET_ACTIVE_WINDOW | while IFS= read -r line; do "
                         "echo \"$(date +%s.%N | cut -c1-14) $line\"; done >'" +
                             m_focus_log.string() + "'"});
    }
    void TearDown() override {
        CalculatorDesktopFixture::TearDown();
        unsetenv("ASAN_OPTIONS");
        unsetenv("LSAN_OPTIONS");
    }

    std::vector<std::string> Reports() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_reports.parent_path()))
            if (entry.path().filename().string().rfind("sanitizer", 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    pid_t Calculator() { return m_window.empty() ? 0 : ProcessOf(IdOf(m_window)); }
    // A window that went away has no process: kill(0, 0) would ask for the
    // whole process group and always succeed.
    bool CalculatorRunning() {
        const pid_t process = Calculator();
        return process > 0 && kill(process, 0) == 0;
    }

    // A menu that opened late, after the Escape meant for it, would take the
    // next keys (and an Enter would choose its item): every step leaves none.
    void CloseMenus() {
        for (int tries = 0; tries < 5 && !MenuLevels().empty(); ++tries)
            Xdotool({"key", "Escape"});
    }

    // The calculator's resident size at rest: every panel and game closed
    // (ctrl+q), then a few seconds without input, so that the two measures
    // compared do not depend on what the random steps happened to leave open.
    double RestingResidentMegabytes() {
        Xdotool({"windowactivate", "--sync", m_window});
        Xdotool({"key", "Escape", "ctrl+q"});
        std::this_thread::sleep_for(3s);
        const pid_t calculator = Calculator();
        const double resident = ResidentMegabytes(calculator);
        std::printf("at rest: resident %.2f MB (anonymous %.2f MB, files %.2f MB), %d history "
                    "entries\n",
                    resident, StatusMegabytes(calculator, "RssAnon"),
                    StatusMegabytes(calculator, "RssFile"), HistoryEntries());
        std::fflush(stdout);
        return resident;
    }

    // The history's length as the calculator last saved it (a moment after every Enter).
    int HistoryEntries() { return SavedSettings().GetInt("Game.Options.HistoryNumber", 0); }

    // What one more history entry adds to the resident size at rest, in MB:
    // `count` new ones entered, each unlike any other.
    double MegabytesPerHistoryEntry(double resting_size, int count) {
        const int before = HistoryEntries();
        // One xdotool run for them all: keys by name ("xdotool type" has no Enter).
        std::vector<std::string> keys = {"key", "--delay", "3"};
        for (int entry = 0; entry < count; ++entry) {
            for (char digit : std::to_string(100000 + entry))
                keys.emplace_back(1, digit);
            keys.insert(keys.end(), {"plus", "1", "Return"});
        }
        Xdotool({"windowactivate", "--sync", m_window});
        Xdotool({"key", "--delay", "5", "End", "shift+Home", "BackSpace"});
        Xdotool(keys);
        std::this_thread::sleep_for(2s);
        const double size = RestingResidentMegabytes();
        const int added = HistoryEntries() - before;
        EXPECT_GT(added, count / 2) << "the entries typed to measure an entry";
        return added > 0 ? std::max(0.0, size - resting_size) / added : 0.0;
    }

    // One step of use, chosen by the random source.
    void Step(std::mt19937& random, bool restarts_allowed) {
        static const char* const expressions[] = {"2+3*4",   "sin(30)", "a=7", "a*6",   "2^64",
                                                  "sqrt(2)", "1/0",     "(1+", "#ff+1", "@101*3"};
        // A menu that opened after the last step's check would take this step's keys.
        CloseMenus();
        const int choice = static_cast<int>(random() % 100);
        m_last_step = choice < 40   ? "typing"
                      : choice < 60 ? "a panel key"
                      : choice < 70 ? "ctrl+q"
                      : choice < 78 ? "the menu"
                      : choice < 84 ? "ctrl+a"
                      : choice < 96 ? "a game"
                                    : "a skin change";
        if (choice < 40) {
            Xdotool({"key", "--delay", "5", "End", "shift+Home", "BackSpace"});
            Xdotool({"type", "--delay", "10", expressions[random() % std::size(expressions)]});
            Xdotool({"key", random() % 2 ? "Return" : "ctrl+shift+c"});
        } else if (choice < 60) {
            static const char* const panels[] = {"ctrl+h", "ctrl+k", "ctrl+m", "ctrl+s", "ctrl+o"};
            Xdotool({"key", panels[random() % std::size(panels)]});
        } else if (choice < 70) {
            Xdotool({"key", "ctrl+q"});
        } else if (choice < 78) {
            if (OpenMainMenu(m_window))
                Xdotool({"key", "Escape"});
        } else if (choice < 84) {
            Xdotool({"key", "ctrl+a"});
        } else if (choice < 96) {
            PlayGame(random, random() % 2 == 0);
        } else if (restarts_allowed) {
            ChangeSkin(random);
        }
        CloseMenus();
    }

    void PlayGame(std::mt19937& random, bool pushjewel) {
        Xdotool({"windowactivate", "--sync", m_window});
        // The key toggles the game's window, which may still be open.
        const char* title = pushjewel ? "^GameWindow2$" : "^GameWindow$";
        if (XSession::Run({"xdotool", "search", "--onlyvisible", "--name", title}) != 0)
            Xdotool({"key", pushjewel ? "ctrl+g" : "ctrl+b"});
        const std::string game = VisibleWindowNamed(title);
        if (game.empty())
            return;
        const ScreenRect frame = Geometry(IdOf(game));
        // A tap may close the game; the next ones would land on what lies below
        // (the calculator's own close button among it), so a tap is made only
        // where the pointer is over the game.
        for (int tap = 0; tap < 6 && IsShown(IdOf(game)); ++tap) {
            MovePointer(frame.x + 5 + static_cast<int>(random() % std::max(1, frame.width - 10)),
                        frame.y + 20 + static_cast<int>(random() % std::max(1, frame.height - 25)));
            if (!PointerIsOver(IdOf(game)))
                break;
            XSession::Run({"xdotool", "click", "1"});
            std::this_thread::sleep_for(300ms);
        }
        Xdotool({"windowactivate", "--sync", m_window});
    }

    // Whether the deepest window under the pointer is the given one or inside it.
    bool PointerIsOver(Window window) {
        Window over = DefaultRootWindow(m_display);
        for (;;) {
            Window root = 0, child = 0;
            int root_x = 0, root_y = 0, x = 0, y = 0;
            unsigned int buttons = 0;
            if (!XQueryPointer(m_display, over, &root, &child, &root_x, &root_y, &x, &y,
                               &buttons) ||
                child == 0)
                return false;
            if (child == window)
                return true;
            over = child;
        }
    }

    // How the calculator went, for the message of a soak that lost it: its
    // status when this test started it, and whether its run log was finished,
    // as every normal close finishes it.
    std::string HowTheCalculatorEnded() {
        std::string how;
        int status = 0;
        if (m_in_use == m_calculator && waitpid(m_calculator, &status, WNOHANG) == m_calculator) {
            how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                      : "exit status " + std::to_string(WEXITSTATUS(status));
            m_calculator = 0;
        } else {
            how = "started by the agent";
        }
        std::ifstream log(m_folder.Path() / RunLog::FILE_NAME);
        const std::string text(std::istreambuf_iterator<char>(log), {});
        const bool finished = text.ends_with("</HTML>\n");
        return how + "; run log " + (finished ? "finished (a normal close)" : "not finished");
    }

    void ChangeSkin(std::mt19937& random) {
        const pid_t before = Calculator();
        Xdotool({"windowactivate", "--sync", m_window});
        if (!OpenMainMenu(m_window) ||
            !ChooseFromMenu({MENU_SKINS, static_cast<int>(random() % 3)})) {
            Xdotool({"key", "Escape"});
            return;
        }
        // The same skin keeps the calculator; another one restarts it through the agent.
        std::this_thread::sleep_for(2s);
        if (ProcessOf(IdOf(m_window)) == before)
            return;
        m_window = FindCalculatorWindow(before);
        if (m_window.empty())
            return;
        m_foreign_calculator = ProcessOf(IdOf(m_window));
        m_in_use = m_foreign_calculator;
        XSession::Run({"xdotool", "windowactivate", "--sync", m_window});
    }

    // The name of the active window, "none" or "(untitled)".
    std::string ActiveWindowName() {
        const Window active = ActiveWindow();
        if (active == 0)
            return "none";
        char* name = nullptr;
        std::string text = "(untitled)";
        if (XFetchName(m_display, active, &name) && name != nullptr)
            text = name;
        if (name != nullptr)
            XFree(name);
        char id[32];
        std::snprintf(id, sizeof id, " 0x%lx", active);
        return text + id;
    }

    // Remembers what a step did and where the focus was after it.
    void NoteStep(int step) {
        char line[256];
        std::snprintf(line, sizeof line, "%.2f step %d: %s; then active: %s", EpochSeconds(), step,
                      m_last_step, ActiveWindowName().c_str());
        m_trail.push_back(line);
        if (m_trail.size() > 12)
            m_trail.pop_front();
    }
    std::string Trail() const {
        std::string text = "last steps (epoch seconds):\n";
        for (const std::string& line : m_trail)
            text += "  " + line + "\n";
        return text + "active windows, as the window manager reported them:\n" +
               LastLines(m_focus_log, 20);
    }

    fs::path m_reports;
    fs::path m_focus_log;
    std::deque<std::string> m_trail;
    std::string m_window;
    // The calculator driven now: the one this test started, or one the agent did.
    pid_t m_in_use = 0;
    // What the last step did, for the message of a soak that lost the calculator.
    const char* m_last_step = "none";
};

TEST_F(SoakTest, AScriptedSessionEndsWithoutErrorsLeaksOrGrowth) {
    const int seconds = SoakSeconds();
    ASSERT_TRUE(StartAgent());
    m_window = StartCalculator();
    ASSERT_FALSE(m_window.empty());
    m_in_use = m_calculator;
    std::mt19937 random(SoakSeed());
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Every kind of step once, so that what is loaded on first use (game
    // pictures, panels, the menu) is in before the first measure.
    for (const char* key : {"ctrl+h", "ctrl+k", "ctrl+m", "ctrl+s", "ctrl+o", "ctrl+q"})
        Xdotool({"key", key});
    std::mt19937 tour(1);
    PlayGame(tour, true);
    PlayGame(tour, false);
    Xdotool({"key", "ctrl+a"});
    Xdotool({"key", "ctrl+a"});
    double early_size = 0.0;
    int early_entries = 0;
    pid_t measured = 0;
    int steps = 0;
    // The resident size every twelfth of the run, printed, to show its course
    // and not only its two ends.
    double next_trace = seconds / 12.0;
    while (elapsed() < seconds) {
        const bool warming_up = elapsed() < seconds / 6.0;
        // Skin changes restart the calculator; they end halfway through the
        // warm-up, so that the process measured at its end has lived a while
        // (a fresh one is still taking in memory for what it meets first).
        Step(random, elapsed() < seconds / 12.0);
        ++steps;
        ASSERT_FALSE(m_window.empty()) << "the calculator did not come back after step " << steps;
        NoteStep(steps);
        ASSERT_TRUE(CalculatorRunning()) << "the calculator ended at step " << steps << " ("
                                         << m_last_step << "): " << HowTheCalculatorEnded() << "\n"
                                         << Trail();
        ASSERT_TRUE(kill(m_agent, 0) == 0) << "the agent ended at step " << steps;
        if (!warming_up && measured == 0) {
            measured = Calculator();
            early_size = RestingResidentMegabytes();
            early_entries = HistoryEntries();
        }
        if (elapsed() >= next_trace) {
            std::printf("%5.0f s: %d steps, calculator resident %.1f MB\n", elapsed(), steps,
                        ResidentMegabytes(Calculator()));
            std::fflush(stdout);
            next_trace += seconds / 12.0;
        }
    }
    ASSERT_EQ(Calculator(), measured) << "no restart after the first sixth";
    const double late_size = RestingResidentMegabytes();
    const int entered = HistoryEntries() - early_entries;
    std::printf("%d steps in %.0f s; calculator resident %.1f MB at %.0f s, %.1f MB at the end; "
                "%d history entries in between\n",
                steps, elapsed(), early_size, seconds / 6.0, late_size, entered);
    // Flat memory is judged on runs of ten minutes and more: in a short one the
    // calculator is still taking in what it meets first at the first sixth.
    if (JUDGES_FLAT_MEMORY && seconds >= FLAT_MEMORY_MIN_SECONDS) {
        const double per_entry = MegabytesPerHistoryEntry(late_size, CALIBRATION_ENTRIES);
        std::printf("a history entry holds %.0f bytes at rest\n", per_entry * 1024.0 * 1024.0);
        EXPECT_LE(per_entry, MAX_MEGABYTES_PER_ENTRY);
        const double allowed =
            early_size * 1.05 + std::min(per_entry, MAX_MEGABYTES_PER_ENTRY) * std::max(0, entered);
        EXPECT_LE(late_size, allowed) << "beside " << entered << " history entries";
    }

    // The calculator ends with its normal close, LeakSanitizer's check included.
    Xdotool({"windowactivate", "--sync", m_window});
    Xdotool({"key", "alt+F4"});
    if (measured == m_calculator) {
        EXPECT_EQ(WaitForExit(), 0);
    } else {
        // Started by the agent, which collects it.
        EXPECT_TRUE(WaitUntil([&] { return kill(measured, 0) != 0; }, 20s));
        m_foreign_calculator = 0;
    }
    EXPECT_EQ(kill(m_agent, 0), 0) << "the agent still runs";
    for (const std::string& report : Reports()) {
        std::ifstream file(report);
        ADD_FAILURE() << report << ":\n" << std::string(std::istreambuf_iterator<char>(file), {});
    }
}

} // namespace
} // namespace orvela
