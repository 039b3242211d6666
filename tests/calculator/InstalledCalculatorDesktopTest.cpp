// The calculator installed with `cmake --install` into a fresh prefix, run from
// its bin/ on a private X server with openbox, with HOME and the XDG folders in a
// temporary folder: its settings, skin choice and run log land in the user's
// folders, nothing is written into the prefix or the working folder, the agent
// it starts comes from the same bin/ and reads its hotkey from the installed
// configuration, and the hotkey starts the installed calculator again.

#include <gtest/gtest.h>

#include "storage/SettingsStore.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvela {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using orvela::testing::WaitUntil;

constexpr const char* TITLE = "^Orvela Calculator$";
constexpr const char* AGENT_TITLE = "^Orvela CalculatorAgent$";

// Every file of a folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>
Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        entry.last_write_time()};
    return files;
}

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

class InstalledCalculatorDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XSession::ServerAvailable())
            GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(m_session.Ok()) << m_session.Error();
        std::string pattern = (fs::temp_directory_path() / "orvela-installed-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::string output;
        ASSERT_EQ(XSession::Run({ORVELA_CMAKE_COMMAND, "--install", ORVELA_BUILD_DIR, "--prefix",
                                 Prefix().string()},
                                &output),
                  0)
            << output;
        for (const char* folder : {"home", "work", "run"})
            fs::create_directories(m_root / folder);
        fs::permissions(m_root / "run", fs::perms::owner_all);
        m_previous_folder = fs::current_path();
        fs::current_path(m_root / "work");
        // Set, unset and relative: each falls back in its own way.
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("XDG_STATE_HOME", "relative/state", 1);
        setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    void TearDown() override {
        for (const pid_t process : ProcessesOfThePrefix()) {
            kill(process, SIGKILL);
            waitpid(process, nullptr, WNOHANG);
        }
        if (m_root.empty())
            return;
        std::error_code ignored;
        fs::current_path(m_previous_folder, ignored);
        fs::remove_all(m_root, ignored);
    }

    fs::path Prefix() const { return m_root / "prefix"; }
    fs::path ConfigFolder() const { return m_root / "config" / "orvela-desk"; }
    fs::path DataFolder() const { return m_root / "home" / ".local/share/orvela-desk"; }
    fs::path StateFolder() const { return m_root / "home" / ".local/state/orvela-desk"; }

    // The processes running a program of the prefix, found by their program file.
    std::vector<pid_t> ProcessesOfThePrefix(const std::string& program = "") const {
        std::vector<pid_t> processes;
        if (m_root.empty())
            return processes;
        const std::string bin = (Prefix() / "bin").string() + "/";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::error_code link_error;
            const std::string exe = fs::read_symlink(entry.path() / "exe", link_error).string();
            if (!link_error && exe.starts_with(bin) && (program.empty() || exe == bin + program))
                processes.push_back(std::stoi(name));
        }
        return processes;
    }
    // A visible window whose title matches, activated; its id or "".
    std::string ActivatedWindow(const char* title) {
        std::string id;
        XSession::Run(
            {"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", title},
            &id);
        id = id.substr(0, id.find('\n'));
        if (!id.empty())
            XSession::Run({"xdotool", "windowactivate", "--sync", id});
        return id;
    }
    void Xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        XSession::Run(arguments);
        std::this_thread::sleep_for(200ms);
    }
    SettingsStore Decoded(const fs::path& file) {
        std::string text;
        EXPECT_EQ(XSession::Run({(Prefix() / "bin/orvela-tool").string(), "settings", "decode",
                                 file.string()},
                                &text),
                  0)
            << file;
        SettingsStore store;
        store.LoadFromText(text);
        return store;
    }

    XSession m_session{true};
    fs::path m_root;
    fs::path m_previous_folder;
};

TEST_F(InstalledCalculatorDesktopTest, KeepsTheUserFilesInTheXdgFoldersAndNothingInThePrefix) {
    const auto installed = Snapshot(Prefix());
    const pid_t calculator = XSession::Start({(Prefix() / "bin/OrvelaCalc").string()});
    ASSERT_FALSE(ActivatedWindow(TITLE).empty());
    Xdotool({"type", "--delay", "40", "6*7"});
    Xdotool({"key", "Return"});
    Xdotool({"key", "alt+F4"});
    int status = -1;
    ASSERT_TRUE(WaitUntil([&] { return waitpid(calculator, &status, WNOHANG) == calculator; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_TRUE(fs::exists(ConfigFolder() / "save.dat"));
    SettingsStore saved = Decoded(ConfigFolder() / "save.dat");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_0", ""), "6*7");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryVal_0", ""), "42");
    EXPECT_EQ(Decoded(ConfigFolder() / "skin.dat").GetString("Game.Options.SkinDirName", ""),
              "default");
    EXPECT_TRUE(fs::exists(StateFolder() / "Report.html")) << "the run log";
    EXPECT_EQ(ModeOf(ConfigFolder()), 0700u);
    EXPECT_EQ(ModeOf(StateFolder()), 0700u);
    EXPECT_FALSE(fs::exists(m_root / "work/relative")) << "a relative XDG_STATE_HOME is ignored";
    EXPECT_TRUE(fs::is_empty(m_root / "work")) << "nothing lands in the working folder";
    EXPECT_EQ(Snapshot(Prefix()), installed) << "nothing is written into the prefix";

    // The calculator started the agent from its own bin/; the agent's hotkey from
    // the installed configuration starts the installed calculator again.
    ASSERT_TRUE(WaitUntil([&] { return !ProcessesOfThePrefix("OrvelaAgent").empty(); }));
    ASSERT_EQ(
        XSession::Run({"timeout", "10", "xdotool", "search", "--sync", "--name", AGENT_TITLE}), 0);
    Xdotool({"key", "ctrl+alt+c"});
    ASSERT_FALSE(ActivatedWindow(TITLE).empty());
    EXPECT_EQ(ProcessesOfThePrefix("OrvelaCalc").size(), 1u);
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "5*5"});
    Xdotool({"key", "alt+F4"});
    ASSERT_TRUE(WaitUntil([&] { return ProcessesOfThePrefix("OrvelaCalc").empty(); }));
    EXPECT_EQ(Decoded(ConfigFolder() / "save.dat").GetString("Game.Options.HistoryVal_0", ""),
              "25");
    EXPECT_EQ(Snapshot(Prefix()), installed);
}

} // namespace
} // namespace orvela
