// The POSIX pieces of the desktop backend, which need no display: the
// single-instance lock file and the shell-free program launcher.
#include "platform/PlatformFactory.h"
#include "platform/posix/FileInstanceLock.h"
#include "platform/posix/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvela {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one test and deletes it with its content at the end of the scope.
// Declare it before the objects that use the folder, since locals are destroyed in reverse order.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string. The
        // pointer it returns points into that string, and m_path takes a copy before the string
        // goes away.
        std::string name = (fs::temp_directory_path() / "orvela-platform-XXXXXX").string();
        m_path = mkdtemp(name.data());
    }
    ~TemporaryFolder() { fs::remove_all(m_path); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

TEST(FileInstanceLockTest, NamesStayInsideTheFolder) {
    // A slash, a space, a newline or a byte outside ASCII turns into one underscore each. Dots
    // stay, but a name that is empty or starts with a dot gets an underscore in front:
    // "../etc/passwd" becomes ".._etc_passwd" and then "_.._etc_passwd".
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"OrvelaDesk", "OrvelaDesk.lock"},
        {"../etc/passwd", "_.._etc_passwd.lock"},
        {"", "_.lock"},
        {"a b\n", "a_b_.lock"},
        {"\xE9t\xE9", "_t_.lock"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileInstanceLock::FileNameFor(row.name), row.file);
    }
}

TEST(FileInstanceLockTest, FolderIsTheRuntimeFolderOrAPrivateOne) {
    TemporaryFolder temporary;
    std::string error;
    setenv("XDG_RUNTIME_DIR", temporary.Path().c_str(), 1);
    EXPECT_EQ(FileInstanceLock::LockFolder(error), temporary.Path());

    // Without the runtime folder the lock folder is a subfolder of TMPDIR named after the user id.
    // LockFolder creates it itself, which is why stat must succeed below.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.Path().c_str(), 1);
    const std::string folder = FileInstanceLock::LockFolder(error);
    EXPECT_EQ(folder, temporary.Path() + "/orvela-" + std::to_string(getuid()));
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type; 0700 gives access to the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A folder that others may write into is refused: they could plant the lock.
    chmod(folder.c_str(), 0777);
    EXPECT_EQ(FileInstanceLock::LockFolder(error), "");
    EXPECT_NE(error.find("not a private folder"), std::string::npos) << error;
    // temp_directory_path reads TMPDIR too, so leaving it set would point later tests at a folder
    // that is deleted when this one ends.
    unsetenv("TMPDIR");
}

TEST(FileInstanceLockTest, HeldAcrossProcessesAndFreedByAKill) {
    TemporaryFolder folder;
    // The child reports over this pipe once its attempt is over. Without that the parent could try
    // the lock before the child has it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        std::string error;
        auto lock = FileInstanceLock::TryTake(folder.Path(), "OrvelaDesk", error);
        const char answer = lock ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        // The child must stay in this loop: it keeps the lock alive and never runs the rest of the
        // test program. pause returns after a handled signal, hence the loop.
        for (;;)
            pause();
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    std::string error;
    EXPECT_EQ(FileInstanceLock::TryTake(folder.Path(), "OrvelaDesk", error), nullptr);
    EXPECT_NE(error.find("held by another program"), std::string::npos) << error;
    // Another name in the same folder is free, so the lock counts for a name and not for the whole
    // folder.
    EXPECT_NE(FileInstanceLock::TryTake(folder.Path(), "OrvelaAgent", error), nullptr);
    kill(holder, SIGKILL);
    // Waiting makes sure that the killed process is gone before the lock is tried again. SIGKILL
    // runs no destructors, so this also shows that the lock is freed without any cleanup by its
    // holder.
    waitpid(holder, nullptr, 0);
    EXPECT_NE(FileInstanceLock::TryTake(folder.Path(), "OrvelaDesk", error), nullptr);
    close(ready[0]);
    close(ready[1]);
}

TEST(FileInstanceLockTest, ProgramsStartedByTheHolderDoNotInheritIt) {
    TemporaryFolder folder;
    std::string error;
    auto lock = FileInstanceLock::TryTake(folder.Path(), "OrvelaDesk", error);
    ASSERT_NE(lock, nullptr);
    ProcessLauncher launcher;
    // The program sleeps for 3 seconds and so is still running when the lock is dropped and taken
    // again; a lock it had inherited would make that second attempt fail.
    ASSERT_TRUE(launcher.StartProgram("/bin/sleep", {"3"}));
    lock.reset();
    EXPECT_NE(FileInstanceLock::TryTake(folder.Path(), "OrvelaDesk", error), nullptr) << error;
}

TEST(ProcessLauncherTest, StartedProgramsDoNotInheritHeldBackSignals) {
    TemporaryFolder folder;
    const std::string output = folder.Path() + "/blocked.txt";
    sigset_t term, previous;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    // A blocked signal stays blocked across fork and exec unless the launcher resets the mask, so
    // SIGTERM is blocked here to make an inherited mask visible.
    pthread_sigmask(SIG_BLOCK, &term, &previous);
    ProcessLauncher launcher;
    const bool started = launcher.StartProgram(
        "/bin/sh", {"-c", "grep SigBlk /proc/self/status > '" + output + "'"});
    // The old mask comes back before the result is asserted, so that a failed start cannot leave
    // SIGTERM blocked for the tests that follow.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_TRUE(started);
    std::string line;
    // The program runs on its own, so its output is polled for up to 500 times 10 ms, about 5
    // seconds. A file that does not exist yet simply leaves the line empty.
    for (int i = 0; i < 500 && line.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(output);
        std::getline(file, line);
    }
    // The mask is printed as 16 hexadecimal digits. A blocked SIGTERM, signal 15, would show up as
    // 4000 at the end.
    EXPECT_EQ(line, "SigBlk:\t0000000000000000");
    launcher.Reap();
}

TEST(ProcessLauncherTest, StartsProgramsWithoutAShell) {
    TemporaryFolder folder;
    const fs::path script = fs::path(folder.Path()) / "echo-arguments";
    // The script writes one line for each argument it gets, into its working directory. The
    // temporary stream is closed at the end of the statement, so the script is complete before it
    // is started.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > arguments.txt\n";
    fs::permissions(script, fs::perms::owner_all);
    const fs::path previous = fs::current_path();
    fs::current_path(folder.Path()); // programs are files of the working directory
    ProcessLauncher launcher;
    // A shell would change each of these: it would split or expand them, strip the quotes, or run
    // the touch command and leave a file named "hacked".
    const std::vector<std::string> arguments{"two words", "$(touch hacked);", "*", "'quoted'"};
    EXPECT_TRUE(launcher.StartProgram("echo-arguments", arguments));
    EXPECT_FALSE(launcher.StartProgram("no-such-program", {}));
    EXPECT_FALSE(launcher.StartProgram("", {}));
    fs::current_path(previous);

    const fs::path output = fs::path(folder.Path()) / "arguments.txt";
    std::vector<std::string> lines;
    for (int i = 0; i < 500 && lines.size() < arguments.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Each round reads the file from the start, because an earlier round may have seen only
        // part of the output.
        lines.clear();
        std::ifstream file(output);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
    }
    EXPECT_EQ(lines, arguments);
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "hacked"));
    launcher.Reap();
}

TEST(PlatformFactoryTest, ChoosesBackendsByNameOnly) {
    std::string error;
    auto headless = CreatePlatform("headless", error);
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->Name(), "headless");
    EXPECT_EQ(CreatePlatform("win32", error), nullptr);
    EXPECT_NE(error.find("unknown platform backend"), std::string::npos);
    // Without a display the desktop backend refuses; it never falls back to another.
    const char* display = std::getenv("DISPLAY");
    // The value is copied because the pointer from getenv may no longer be valid after unsetenv;
    // afterwards the pointer serves only to tell whether DISPLAY was set.
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    error.clear();
    EXPECT_EQ(CreatePlatform("sdl", error), nullptr);
    EXPECT_FALSE(error.empty());
    if (display != nullptr)
        setenv("DISPLAY", saved.c_str(), 1);
}

TEST(ProcessLauncherTest, OpenDocumentTellsWhetherTheDesktopHasAHandler) {
    TemporaryFolder folder;
    const std::string previous_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The search path holds nothing but this folder, so the only xdg-open to be found is the one
    // written below. That is why the scripts name their programs by absolute path.
    setenv("PATH", folder.Path().c_str(), 1);
    const fs::path handler = fs::path(folder.Path()) / "xdg-open";
    auto write_handler = [&](const std::string& body) {
        std::ofstream(handler) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(handler, fs::perms::owner_all);
    };
    ProcessLauncher launcher;
    EXPECT_FALSE(launcher.OpenDocument("help.html")) << "no xdg-open at all";
    write_handler("exit 3"); // xdg-open's answer when no program handles the document
    EXPECT_FALSE(launcher.OpenDocument("help.html"));
    write_handler("exit 0");
    EXPECT_TRUE(launcher.OpenDocument("help.html"));
    write_handler("exec /bin/sleep 5"); // a handler that keeps running has the document
    EXPECT_TRUE(launcher.OpenDocument("help.html"));
    setenv("PATH", previous_path.c_str(), 1);
}

} // namespace
} // namespace orvela
